#pragma once

#include "Core/Platform/UdpSocket.h"
#include "Support/FreeUdpPort.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Orvix::Testing
{
	// A socket that holds a port without address reuse (a sender gets an ephemeral port when it
	// first sends), so a receiver cannot bind it while this lives.
	inline std::unique_ptr<FUdpSocket> HoldUdpPort(int32_t& OutPort)
	{
		std::string Error;
		std::unique_ptr<FUdpSocket> Holder = FUdpSocket::OpenSender(Error);
		EXPECT_TRUE(Holder) << Error;
		const uint8_t Byte = 0;
		EXPECT_TRUE(Holder && Holder->SendTo("127.0.0.1", FindFreeUdpPort(), &Byte, 1, Error)) << Error;
		OutPort = Holder ? Holder->GetLocalPort() : 0;
		return Holder;
	}

	// Sends datagrams to a loopback port.
	class FLoopbackSender
	{
	public:
		explicit FLoopbackSender(int32_t InPort) : Port(InPort)
		{
			std::string Error;
			Socket = FUdpSocket::OpenSender(Error);
			EXPECT_TRUE(Socket) << Error;
		}

		template <typename FBytes>
		void Send(const FBytes& Bytes)
		{
			std::string Error;
			ASSERT_TRUE(Socket);
			ASSERT_TRUE(Socket->SendTo("127.0.0.1", Port, Bytes.data(), static_cast<int32_t>(Bytes.size()), Error)) << Error;
		}

	private:
		int32_t Port;
		std::unique_ptr<FUdpSocket> Socket;
	};
}

#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Orvix
{
	// A UDP socket on the operating system's sockets (POSIX or Winsock). Only the options the
	// tracking receiver and the tracking simulator need.
	class FUdpSocket
	{
	public:
		~FUdpSocket();
		FUdpSocket(const FUdpSocket&) = delete;
		FUdpSocket& operator=(const FUdpSocket&) = delete;

		// Bound to the IPv4 any address at Port (0 picks a free one), address reuse on, non-blocking,
		// asking for ReceiveBufferBytes. A refused buffer size is only a warning in LogOrvixLink.
		// Null on failure, with the system's reason in OutError.
		static std::unique_ptr<FUdpSocket> OpenReceiver(int32_t Port, int32_t ReceiveBufferBytes, std::string& OutError);

		// An unbound socket for sending datagrams.
		static std::unique_ptr<FUdpSocket> OpenSender(std::string& OutError);

		// Whether a datagram is waiting; never blocks.
		bool HasPendingData() const;

		// Reads one datagram; false when none is waiting or the read fails. Never blocks.
		bool Recv(uint8_t* Buffer, int32_t BufferSize, int32_t& OutBytesRead);

		// Sends one datagram to an IPv4 address or host name; false with the reason on failure.
		bool SendTo(const std::string& Host, int32_t Port, const uint8_t* Data, int32_t Size, std::string& OutError);

		// The local port the socket is bound to, 0 if unknown.
		int32_t GetLocalPort() const;

	private:
		explicit FUdpSocket(intptr_t InHandle) : Handle(InHandle) {}

		intptr_t Handle;
	};
}

/*
 * Finds a free UDP port by opening a throwaway receiver on port 0 and reading back the port the
 * system gave it.
 */
#include "Support/FreeUdpPort.h"

#include "Core/Platform/UdpSocket.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvix::Testing
{
	int32_t FindFreeUdpPort()
	{
		std::string Error;
		const std::unique_ptr<FUdpSocket> Probe = FUdpSocket::OpenReceiver(0, 4096, Error);
		EXPECT_TRUE(Probe) << Error;
		return Probe ? Probe->GetLocalPort() : 0;
	}
}

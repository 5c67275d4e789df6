#pragma once

#include <cstdint>
#include <string>

namespace Orvix
{
	// How the other program asks for its port.
	enum class EUdpPortSharing
	{
		Alone, // a plain bind on POSIX, SO_EXCLUSIVEADDRUSE on Windows
		ReuseAddress, // SO_REUSEADDR, as programs that expect to share a port ask
	};

	// A UDP port held the way another program holds it. Released on destruction.
	class FExclusiveUdpPort
	{
	public:
		// Port 0 takes a free port; GetPort tells which. On failure GetPort is 0 and GetError says why.
		explicit FExclusiveUdpPort(int32_t Port = 0, EUdpPortSharing Sharing = EUdpPortSharing::Alone);
		~FExclusiveUdpPort();
		FExclusiveUdpPort(const FExclusiveUdpPort&) = delete;
		FExclusiveUdpPort& operator=(const FExclusiveUdpPort&) = delete;

		int32_t GetPort() const { return BoundPort; }
		const std::string& GetError() const { return Error; }

	private:
		intptr_t Handle = -1;
		int32_t BoundPort = 0;
		std::string Error;
	};
}

#pragma once

#include <cstdint>
#include <string>

namespace Orvix
{
	// A UDP port held the way another program holds it, so that no socket of ours may bind it:
	// a plain bind on POSIX, SO_EXCLUSIVEADDRUSE on Windows (where SO_REUSEADDR would otherwise let
	// a second socket take over a port that is only plainly bound). Released on destruction.
	class FExclusiveUdpPort
	{
	public:
		// Port 0 takes a free port; GetPort tells which. On failure GetPort is 0 and GetError says why.
		explicit FExclusiveUdpPort(int32_t Port = 0);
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

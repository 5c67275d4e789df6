#pragma once

#include <cstdint>

namespace Orvix::Testing
{
	// A UDP port free right now: bound by a throwaway socket, read back and released.
	// 0 (with a test failure) when no socket could be opened.
	int32_t FindFreeUdpPort();
}

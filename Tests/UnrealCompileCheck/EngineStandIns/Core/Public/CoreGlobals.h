#pragma once

// Stand-in: process-wide engine globals.
#include <cstdint>

extern std::uint64_t GFrameCounter;

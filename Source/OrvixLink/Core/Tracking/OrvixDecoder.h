#pragma once

#include "Core/Tracking/OrvixPoses.h"

#include <cstdint>

namespace Orvix
{
	// Decodes the host's 64-byte camera datagram ("OVXC"). False leaves OutPose untouched and, when
	// OutReason is given, names the check that failed; true overwrites all but ReceivedTime.
	bool DecodeOrvix(const uint8_t* Data, int32_t Size, FOrvixCameraPose& OutPose, const char** OutReason = nullptr);
}

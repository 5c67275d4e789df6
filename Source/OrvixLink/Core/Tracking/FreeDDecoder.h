#pragma once

#include "Core/Tracking/FreeDLens.h"
#include "Core/Tracking/OrvixPoses.h"

#include <cstdint>

namespace Orvix
{
	// Decodes a FreeD D1 message (29 bytes or more), its zoom and focus through Lens. False leaves
	// OutPose untouched and, when OutReason is given, names the check that failed; true overwrites
	// all but ReceivedTime.
	bool DecodeFreeD(
		const uint8_t* Data, int32_t Size, const FOrvixFreeDLens& Lens, FOrvixCameraPose& OutPose, const char** OutReason = nullptr);
}

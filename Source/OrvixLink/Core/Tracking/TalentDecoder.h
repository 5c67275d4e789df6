#pragma once

#include "Core/Tracking/OrvixPoses.h"

#include <cstdint>

namespace Orvix
{
	// Decodes the host's 64-byte talent datagram ("OVXT"). False with a filled record for talent
	// number 0; otherwise false leaves OutPose untouched. OutReason, when given, names the check
	// that failed.
	bool DecodeTalent(const uint8_t* Data, int32_t Size, FOrvixTalentPose& OutPose, const char** OutReason = nullptr);
}

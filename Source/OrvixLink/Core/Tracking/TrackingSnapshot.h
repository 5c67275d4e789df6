#pragma once

#include "Core/Tracking/OrvixPoses.h"

#include <cstdint>
#include <vector>

namespace Orvix
{
	// What a frame reads from the tracking receiver, as one record: the poses it would answer with
	// (a tracking delay already applied), which camera spoke last and the camera datagram count.
	// A render cluster's primary takes one each frame so every node answers alike.
	struct FOrvixTrackingSnapshot
	{
		// At most this many of each; a flood of camera numbers cannot grow the record without end.
		static constexpr int32_t MaxCameras = 64;
		static constexpr int32_t MaxTalents = 16;

		std::vector<FOrvixCameraPose> Cameras; // distinct camera numbers
		std::vector<FOrvixTalentPose> Talents; // distinct talent numbers above 0
		bool bHasLastCamera = false;
		int32_t LastCameraId = 0; // among Cameras when bHasLastCamera
		int64_t PacketCount = 0;
	};
}

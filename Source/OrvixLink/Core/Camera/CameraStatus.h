#pragma once

#include "Core/Tracking/OrvixPoses.h"

#include <string>

namespace Orvix
{
	class FOrvixLinkReceiver;

	// The tracked camera's status line for the pose GetLatest gave (bHavePose false: none yet), at
	// Now (FClock seconds). Whoever shows the link's state (the camera actor, the Live Link source)
	// says the same.
	std::string MakeCameraStatus(const FOrvixLinkReceiver& Receiver, bool bHavePose, const FOrvixCameraPose& Pose, double Now);
}

#pragma once

#include "Core/Tracking/OrvixPoses.h"

#include <nlohmann/json.hpp>

namespace Orvix::Cli
{
	// The JSON records of decode and monitor, fields in a fixed order; numbers round-trip.
	nlohmann::ordered_json CameraPoseJson(const FOrvixCameraPose& Pose);
	nlohmann::ordered_json TalentPoseJson(const FOrvixTalentPose& Pose, bool bAccepted);
}

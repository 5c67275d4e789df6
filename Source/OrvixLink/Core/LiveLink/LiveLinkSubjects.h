#pragma once

#include "Core/LiveLink/LiveLinkData.h"
#include "Core/Tracking/OrvixPoses.h"

#include <cstdint>
#include <string>

namespace Orvix
{
	// What one subject of the Orvix Link source carries, computed as the tracked camera and the
	// talent cards compute their own placement and lens.
	struct FOrvixLiveLinkSubjects
	{
		static std::string CameraSubjectName(int32_t CameraId); // "Orvix Camera N"
		static std::string TalentSubjectName(int32_t TalentId); // "Orvix Talent N"

		// Exactly what the camera's frames carry: field of view, focal length and the filmback always;
		// the aspect ratio only from the native datagram (FreeD has none); focus when bHasFocus.
		static FOrvixLiveLinkStaticData CameraStaticData(const FOrvixCameraPose& Pose, bool bHasFocus);

		// Whether Wanted differs from Pushed enough to push it again: a flag, or the filmback by
		// more than the camera's own tolerance for setting it.
		static bool StaticDataChanged(const FOrvixLiveLinkStaticData& Pushed, const FOrvixLiveLinkStaticData& Wanted);

		// The camera's placement in the level (the pose in the stage frame) and its lens, as the
		// tracked camera applies them; FocusDistance in centimetres (0: none yet).
		static FOrvixLiveLinkFrameData CameraFrame(const FOrvixCameraPose& Pose, const FTransform& Stage, float FocusDistance);

		// The talent card's transform (placement, size as scale, the settings' flips).
		static FOrvixLiveLinkFrameData TalentFrame(
			const FOrvixTalentPose& Pose, const FTransform& Stage, bool bFlipHorizontal, bool bFlipVertical);
	};
}

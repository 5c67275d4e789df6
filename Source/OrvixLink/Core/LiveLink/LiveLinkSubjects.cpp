/*
 * Builds what the Live Link source pushes for each tracked camera and talent: subject names from
 * ids, the camera's static data and whether it changed enough to push again, and per-frame data
 * computed by the same placement and lens helpers the tracked camera and talent cards use. Frames
 * carry the pose's own receive time.
 */
#include "Core/LiveLink/LiveLinkSubjects.h"

#include "Core/Platform/StringFormat.h"
#include "Core/Stage/StageFrame.h"
#include "Core/Talent/TalentCardPlacement.h"

#include <cmath>

namespace Orvix
{
	namespace
	{
		// The camera's own tolerance before it sets a new filmback.
		constexpr float FilmbackTolerance = 0.01f;
	}

	std::string FOrvixLiveLinkSubjects::CameraSubjectName(int32_t CameraId)
	{
		// Example: id 3 gives "Orvix Camera 3".
		return Printf("Orvix Camera %d", CameraId);
	}

	std::string FOrvixLiveLinkSubjects::TalentSubjectName(int32_t TalentId)
	{
		return Printf("Orvix Talent %d", TalentId);
	}

	FOrvixLiveLinkStaticData FOrvixLiveLinkSubjects::CameraStaticData(const FOrvixCameraPose& Pose, bool bHasFocus)
	{
		FOrvixLiveLinkStaticData Data;
		Data.bIsFieldOfViewSupported = true;
		// Only native poses flag an aspect ratio.
		Data.bIsAspectRatioSupported = Pose.bNative;
		Data.bIsFocalLengthSupported = true;
		Data.bIsFocusDistanceSupported = bHasFocus;
		Data.FilmBackWidth = FilmbackWidth;
		// Width is fixed; height follows each pose's aspect ratio.
		Data.FilmBackHeight = SensorHeightForAspectRatio(Pose.AspectRatio);
		return Data;
	}

	bool FOrvixLiveLinkSubjects::StaticDataChanged(const FOrvixLiveLinkStaticData& Pushed, const FOrvixLiveLinkStaticData& Wanted)
	{
		// Flags and width compare exactly. Height is recomputed from every pose's aspect ratio, so
		// a drift within 0.01 does not trigger a new static push, which would make the engine drop
		// the subject's buffered frames.
		return Pushed.bIsFieldOfViewSupported != Wanted.bIsFieldOfViewSupported ||
			Pushed.bIsAspectRatioSupported != Wanted.bIsAspectRatioSupported ||
			Pushed.bIsFocalLengthSupported != Wanted.bIsFocalLengthSupported ||
			Pushed.bIsFocusDistanceSupported != Wanted.bIsFocusDistanceSupported || Pushed.FilmBackWidth != Wanted.FilmBackWidth ||
			std::fabs(Pushed.FilmBackHeight - Wanted.FilmBackHeight) > FilmbackTolerance;
	}

	FOrvixLiveLinkFrameData FOrvixLiveLinkSubjects::CameraFrame(const FOrvixCameraPose& Pose, const FTransform& Stage, float FocusDistance)
	{
		FOrvixLiveLinkFrameData Frame;
		Frame.Transform = GetCameraWorldTransform(Pose, Stage);
		Frame.WorldTime = Pose.ReceivedTime;
		// The clamped values, so field of view, focal length, aspect and filmback agree.
		Frame.FieldOfView = ClampFieldOfView(Pose.FieldOfView);
		Frame.AspectRatio = ClampAspectRatio(Pose.AspectRatio);
		Frame.FocalLength = FocalLengthForFieldOfView(Pose.FieldOfView);
		// 0 when no focus is known.
		Frame.FocusDistance = FocusDistance;
		return Frame;
	}

	FOrvixLiveLinkFrameData FOrvixLiveLinkSubjects::TalentFrame(
		const FOrvixTalentPose& Pose, const FTransform& Stage, bool bFlipHorizontal, bool bFlipVertical)
	{
		FOrvixLiveLinkFrameData Frame;
		// Only the transform and time are set; a transform subject's lens fields stay 0.
		Frame.Transform = FTalentCardPlacement::Compute(Pose, Stage, bFlipHorizontal, bFlipVertical);
		Frame.WorldTime = Pose.ReceivedTime;
		return Frame;
	}
}

#pragma once

#include "Core/Math/Transform.h"
#include "Core/Tracking/OrvixPoses.h"

namespace Orvix
{
	class IOrvixActor;
	class IOrvixCineCamera;

	// The camera actor's inputs to its stage frame (where the host's floor origin sits in the level).
	struct FOrvixStageInputs
	{
		const IOrvixActor* StageOrigin = nullptr; // when set, its placement is the frame
		FVector OriginOffset = FVector::ZeroVector(); // cm, used without StageOrigin
		float OriginYaw = 0.0f; // degrees about Z, used without StageOrigin
	};

	// The stage frame; its scale is always one.
	FTransform GetStageTransform(const FOrvixStageInputs& Inputs);

	// Places Actor at Pose in the stage frame (teleport, on every call) and, with bFollowLens and a
	// cine camera, sets filmback, focal length and focus from the pose.
	void ApplyPose(
		const FOrvixCameraPose& Pose, const FTransform& Stage, bool bFollowLens, IOrvixActor& Actor, IOrvixCineCamera* CineCamera);

	// The lens model: a 36 mm wide filmback.
	inline constexpr float FilmbackWidth = 36.0f;
	float FocalLengthForFieldOfView(float FieldOfView);
	float SensorHeightForAspectRatio(float AspectRatio);
}

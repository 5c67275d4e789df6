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

	// Where Pose puts the camera in the level: the pose's placement followed by the stage frame.
	FTransform GetCameraWorldTransform(const FOrvixCameraPose& Pose, const FTransform& Stage);

	// The lens model: a 36 mm wide filmback, fields of view from 1 to 170 degrees, aspect ratios
	// from 0.2 to 5.
	inline constexpr float FilmbackWidth = 36.0f;
	float ClampFieldOfView(float FieldOfView);
	float ClampAspectRatio(float AspectRatio);
	float FocalLengthForFieldOfView(float FieldOfView);
	float SensorHeightForAspectRatio(float AspectRatio);
}

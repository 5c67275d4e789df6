#pragma once

#include "Core/Math/Vector.h"
#include "Core/World/OrvixActor.h"

namespace Orvix
{
	class IOrvixCineCamera;
	class IOrvixWorld;

	// The tracked camera's user-visible properties, read from the actor on every use.
	struct FOrvixCameraProperties
	{
		const IOrvixActor* StageOrigin = nullptr; // may be empty
		FVector OriginOffset = FVector::ZeroVector(); // cm
		float OriginYaw = 0.0f; // degrees about Z
		bool bFollowInEditor = true;
		bool bFollowLens = true;
	};

	// The engine's camera actor that owns an FOrvixTrackedCamera and delegates to it. Game thread only.
	class IOrvixCameraActor
	{
	public:
		IOrvixCameraActor() = default;
		virtual ~IOrvixCameraActor() = default;
		IOrvixCameraActor(const IOrvixCameraActor&) = delete;
		IOrvixCameraActor& operator=(const IOrvixCameraActor&) = delete;

		// The actor itself: its placement and its identity as a view target.
		virtual IOrvixActor& GetActor() = 0;

		virtual FOrvixCameraProperties GetCameraProperties() const = 0;

		// Null when the actor has no cine camera component.
		virtual IOrvixCineCamera* GetCineCameraComponent() = 0;

		// Null when the actor is in no world.
		virtual IOrvixWorld* GetWorld() = 0;
	};
}

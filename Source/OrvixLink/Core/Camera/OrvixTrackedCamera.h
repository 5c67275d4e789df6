#pragma once

#include "Core/Math/Transform.h"
#include "Core/Module/OrvixLinkContext.h"
#include "Core/Tracking/OrvixPoses.h"

#include <string>

namespace Orvix
{
	class IOrvixCameraActor;

	// The tracked camera actor's behaviour: follows the host's pose of the settings' camera number,
	// keeps the player's view while it is the active camera, and says what the link does in one
	// status line. Game thread only.
	class FOrvixTrackedCamera
	{
	public:
		// The actor ticks before physics: the camera has its place for the frame before anything
		// attached to it, or any physics, reads it.
		static constexpr bool bTicksBeforePhysics = true;

		// The actor owns this object and outlives it.
		explicit FOrvixTrackedCamera(IOrvixCameraActor& InActor);
		FOrvixTrackedCamera(const FOrvixTrackedCamera&) = delete;
		FOrvixTrackedCamera& operator=(const FOrvixTrackedCamera&) = delete;

		// After the engine base's BeginPlay: cuts the first player's view to this camera.
		void BeginPlay();

		// After the engine base's Tick.
		void Tick(float DeltaSeconds, const FOrvixLinkContext& Link);

		// In editor worlds the actor ticks only when this is true.
		bool ShouldTickIfViewportsOnly() const;

		FTransform GetStageTransform() const;

		const std::string& GetStatus() const { return Status; }

		static constexpr double StatusRefreshSeconds = 0.5;
		static constexpr double StoppedSendingSeconds = 2.0;

	private:
		void ApplyPose(const FOrvixCameraPose& Pose);
		void KeepViewAndHidePawn(bool bHidePlayerPawn);
		void RefreshStatus(const FOrvixLinkReceiver& Receiver, bool bHavePose, const FOrvixCameraPose& Pose);

		IOrvixCameraActor& Actor;
		std::string Status = "Waiting for Orvix";
		double LastStatusTime = 0.0;
		bool bTouchInterfaceHidden = false;
	};
}

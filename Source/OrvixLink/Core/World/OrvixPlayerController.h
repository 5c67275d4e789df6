#pragma once

#include "Core/World/ViewTargetTransition.h"

namespace Orvix
{
	class IOrvixActor;

	// The world's first player controller. Game thread only; the world owns it.
	class IOrvixPlayerController
	{
	public:
		IOrvixPlayerController() = default;
		virtual ~IOrvixPlayerController() = default;
		IOrvixPlayerController(const IOrvixPlayerController&) = delete;
		IOrvixPlayerController& operator=(const IOrvixPlayerController&) = delete;

		virtual bool IsViewTarget(const IOrvixActor& Actor) const = 0;
		virtual void SetViewTarget(IOrvixActor& Actor, const FOrvixViewTargetTransition& Transition) = 0;

		// The possessed pawn, null when there is none.
		virtual IOrvixActor* GetPawn() = 0;

		// Removes the on-screen touch joysticks.
		virtual void HideTouchInterface() = 0;
	};
}

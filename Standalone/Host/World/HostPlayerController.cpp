/*
 * Keeps the view target and pawn as weak actor references read through ResolveLive, so a destroyed
 * actor reads as null, and counts the setter calls.
 */
#include "Host/World/HostPlayerController.h"

#include "Host/World/HostWeakPtr.h"
#include "Host/World/HostWorld.h"

namespace Orvix::Host
{
	bool FHostPlayerController::IsViewTarget(const IOrvixActor& Actor) const
	{
		const FHostActor* Target = GetViewTarget();
		return Target && static_cast<const IOrvixActor*>(Target) == &Actor;
	}

	void FHostPlayerController::SetViewTarget(IOrvixActor& Actor, const FOrvixViewTargetTransition& Transition)
	{
		// FindActor gives empty for an actor outside this world, so the target then reads null
		// while the call still counts.
		ViewTarget = World.FindActor(Actor);
		LastTransition = Transition;
		++SetViewTargetCount;
	}

	IOrvixActor* FHostPlayerController::GetPawn()
	{
		return ResolveLive(Pawn);
	}

	void FHostPlayerController::HideTouchInterface()
	{
		bTouchInterfaceShown = false;
		++HideTouchInterfaceCount;
	}

	FHostActor* FHostPlayerController::GetViewTarget() const
	{
		return ResolveLive(ViewTarget);
	}
}

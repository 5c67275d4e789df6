/*
 * Adapts the core's player-controller port to a bound APlayerController. FindActor turns core
 * actor ports back into engine actors: the pawn port this object hands out is matched by address,
 * and any other port goes through the lookup given to Bind. Bind must come first, as Controller is
 * used without a null check.
 */
#include "Ports/EnginePlayerController.h"

#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

namespace
{
	// Unlisted values fall back to cubic blending.
	EViewTargetBlendFunction ToEngine(Orvix::EOrvixViewBlendFunction Function)
	{
		switch (Function)
		{
		case Orvix::EOrvixViewBlendFunction::Linear:
			return VTBlend_Linear;
		case Orvix::EOrvixViewBlendFunction::Cubic:
			return VTBlend_Cubic;
		case Orvix::EOrvixViewBlendFunction::EaseIn:
			return VTBlend_EaseIn;
		case Orvix::EOrvixViewBlendFunction::EaseOut:
			return VTBlend_EaseOut;
		case Orvix::EOrvixViewBlendFunction::EaseInOut:
			return VTBlend_EaseInOut;
		}
		return VTBlend_Cubic;
	}
}

void FEnginePlayerController::Bind(APlayerController* InController, const FEngineActorLookup* InLookup)
{
	Controller = InController;
	Lookup = InLookup;
}

AActor* FEnginePlayerController::FindActor(const Orvix::IOrvixActor& Actor) const
{
	// The port GetPawn hands out is the member Pawn, so its address identifies it without asking
	// the lookup.
	if (&Actor == &Pawn)
	{
		return Pawn.GetEngineActor();
	}
	// Both the pointer and the function it points at must be set, otherwise the actor is not
	// found.
	return Lookup && *Lookup ? (*Lookup)(Actor) : nullptr;
}

bool FEnginePlayerController::IsViewTarget(const Orvix::IOrvixActor& Actor) const
{
	AActor* EngineActor = FindActor(Actor);
	// A port with no engine actor is never the view target.
	return EngineActor && Controller->GetViewTarget() == EngineActor;
}

void FEnginePlayerController::SetViewTarget(Orvix::IOrvixActor& Actor, const Orvix::FOrvixViewTargetTransition& Transition)
{
	AActor* EngineActor = FindActor(Actor);
	// An actor that cannot be found leaves the view unchanged.
	if (!EngineActor)
	{
		return;
	}
	FViewTargetTransitionParams Params;
	Params.BlendTime = Transition.BlendTime;
	Params.BlendFunction = ToEngine(Transition.BlendFunction);
	Params.BlendExp = Transition.BlendExponent;
	Params.bLockOutgoing = Transition.bLockOutgoing;
	Controller->SetViewTarget(EngineActor, Params);
}

Orvix::IOrvixActor* FEnginePlayerController::GetPawn()
{
	APawn* EnginePawn = Controller->GetPawn();
	if (!EnginePawn)
	{
		return nullptr;
	}
	// The one member is rebound on each call, so a pointer returned earlier now stands for the
	// current pawn.
	Pawn.Bind(EnginePawn);
	return &Pawn;
}

void FEnginePlayerController::HideTouchInterface()
{
	// Hides the on-screen joysticks of the touch interface.
	Controller->SetVirtualJoystickVisibility(false);
}

#pragma once

#include "Ports/EngineActor.h"

#include "Core/World/OrvixPlayerController.h"

#include <functional>

class AActor;
class APlayerController;

// Finds the engine actor behind one of the core's actor ports (the glue's actors implement
// those ports through member objects, and the core hands them back by reference).
using FEngineActorLookup = std::function<AActor*(const Orvix::IOrvixActor&)>;

// The world's first player controller as the core drives it. Rebound per use; the world owns
// the controller. Game thread only.
class FEnginePlayerController final : public Orvix::IOrvixPlayerController
{
public:
	void Bind(APlayerController* InController, const FEngineActorLookup* InLookup);

	bool IsViewTarget(const Orvix::IOrvixActor& Actor) const override;
	void SetViewTarget(Orvix::IOrvixActor& Actor, const Orvix::FOrvixViewTargetTransition& Transition) override;
	Orvix::IOrvixActor* GetPawn() override;
	void HideTouchInterface() override;

private:
	AActor* FindActor(const Orvix::IOrvixActor& Actor) const;

	APlayerController* Controller = nullptr;
	const FEngineActorLookup* Lookup = nullptr;
	FEngineActor Pawn;
};

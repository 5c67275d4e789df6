/*
 * Wraps an AActor pointer for the core. Each call converts through OrvixEngineMath and does
 * nothing, or returns a default, when the pointer is null.
 */
#include "Ports/EngineActor.h"

#include "OrvixEngineMath.h"

#include "GameFramework/Actor.h"

Orvix::FTransform FEngineActor::GetActorTransform() const
{
	// The root component's world transform; the engine gives the identity without one.
	return Actor ? OrvixEngineMath::ToCore(Actor->GetActorTransform()) : Orvix::FTransform::Identity();
}

void FEngineActor::SetActorTransform(const Orvix::FTransform& Transform)
{
	if (Actor)
	{
		// Moved without a sweep; the physics state is teleported rather than carrying velocity
		// from the jump.
		Actor->SetActorTransform(OrvixEngineMath::ToEngine(Transform), false, nullptr, ETeleportType::TeleportPhysics);
	}
}

bool FEngineActor::IsHidden() const
{
	// A missing actor counts as hidden.
	return Actor ? Actor->IsHidden() : true;
}

void FEngineActor::SetActorHiddenInGame(bool bHidden)
{
	if (Actor)
	{
		Actor->SetActorHiddenInGame(bHidden);
	}
}

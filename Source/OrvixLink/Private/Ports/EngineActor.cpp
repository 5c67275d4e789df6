#include "Ports/EngineActor.h"

#include "OrvixEngineMath.h"

#include "GameFramework/Actor.h"

Orvix::FTransform FEngineActor::ReadTransform(const AActor& InActor)
{
	// The root component's world transform; the engine gives the identity without one.
	return OrvixEngineMath::ToCore(InActor.GetActorTransform());
}

void FEngineActor::WriteTransform(AActor& InActor, const Orvix::FTransform& Transform)
{
	InActor.SetActorTransform(OrvixEngineMath::ToEngine(Transform), false, nullptr, ETeleportType::TeleportPhysics);
}

Orvix::FTransform FEngineActor::GetActorTransform() const
{
	return Actor ? ReadTransform(*Actor) : Orvix::FTransform::Identity();
}

void FEngineActor::SetActorTransform(const Orvix::FTransform& Transform)
{
	if (Actor)
	{
		WriteTransform(*Actor, Transform);
	}
}

bool FEngineActor::IsHidden() const
{
	return Actor ? Actor->IsHidden() : true;
}

void FEngineActor::SetActorHiddenInGame(bool bHidden)
{
	if (Actor)
	{
		Actor->SetActorHiddenInGame(bHidden);
	}
}

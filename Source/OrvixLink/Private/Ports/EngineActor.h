#pragma once

#include "Core/World/OrvixActor.h"

class AActor;

// Any engine actor as the core moves and hides it. Rebound, never owning: the actor belongs to
// its level. Game thread only.
class FEngineActor final : public Orvix::IOrvixActor
{
public:
	FEngineActor() = default;
	explicit FEngineActor(AActor* InActor) : Actor(InActor) {}

	void Bind(AActor* InActor) { Actor = InActor; }
	AActor* GetEngineActor() const { return Actor; }

	Orvix::FTransform GetActorTransform() const override;
	void SetActorTransform(const Orvix::FTransform& Transform) override;
	bool IsHidden() const override;
	void SetActorHiddenInGame(bool bHidden) override;

private:
	AActor* Actor = nullptr;
};

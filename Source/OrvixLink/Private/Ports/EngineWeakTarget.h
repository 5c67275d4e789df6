#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "Core/World/WeakRef.h"

#include <memory>

// The core's weak reference to the object an engine actor owns (its camera behaviour, its card
// logic): reads empty once the engine has destroyed the actor.
template <typename ActorType, typename CoreType, CoreType& (ActorType::*Accessor)() const>
class TEngineWeakTarget final : public Orvix::IOrvixWeakTarget<CoreType>
{
public:
	explicit TEngineWeakTarget(ActorType* InActor) : Actor(InActor) {}

	CoreType* Resolve() const override
	{
		ActorType* Resolved = Actor.Get();
		return Resolved ? &(Resolved->*Accessor)() : nullptr;
	}

	static Orvix::TOrvixWeakRef<CoreType> MakeRef(ActorType* InActor)
	{
		return Orvix::TOrvixWeakRef<CoreType>(std::make_shared<const TEngineWeakTarget>(InActor));
	}

private:
	TWeakObjectPtr<ActorType> Actor;
};

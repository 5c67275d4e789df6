/*
 * Declares the templated actor iterator: construct it from a world, test it as a bool, advance
 * with ++, and read the actor with * or ->.
 */
#pragma once

// Mirrors Engine/Public/EngineUtils.h, 5.1-5.8: the actor iterator.
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "GameFramework/Actor.h"
#include "Engine/World.h"

template <typename ActorType>
class TActorIterator
{
public:
	explicit TActorIterator(const UWorld* World);
	explicit operator bool() const;
	void operator++();
	ActorType* operator*() const;
	ActorType* operator->() const;
};

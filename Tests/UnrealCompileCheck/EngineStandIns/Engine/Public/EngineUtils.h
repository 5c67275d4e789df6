#pragma once

// Stand-in: the actor iterator (active levels, skipping actors being destroyed).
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

#pragma once

#include "Core/Math/Transform.h"

namespace Orvix
{
	// An actor in the engine's world, as the core moves and hides it. Game thread only.
	class IOrvixActor
	{
	public:
		IOrvixActor() = default;
		virtual ~IOrvixActor() = default;
		IOrvixActor(const IOrvixActor&) = delete;
		IOrvixActor& operator=(const IOrvixActor&) = delete;

		// The root component's world transform; the identity when the actor has no root component.
		virtual FTransform GetActorTransform() const = 0;

		// Moves at once: no sweep, teleport (physics state follows without velocity).
		virtual void SetActorTransform(const FTransform& Transform) = 0;

		virtual bool IsHidden() const = 0;
		virtual void SetActorHiddenInGame(bool bHidden) = 0;
	};
}

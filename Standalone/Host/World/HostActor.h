#pragma once

#include "Core/Play/PlayWorld.h"
#include "Core/World/OrvixActor.h"

#include <string>

namespace Orvix::Host
{
	class FHostWorld;

	// The engine's tick groups the host knows; it runs PrePhysics only.
	enum class ETickGroup
	{
		PrePhysics,
		DuringPhysics,
	};

	// An actor of the headless world: a placement, a hidden flag, a life that ends with Destroy.
	// The world owns it (shared, so weak references can read it as gone).
	class FHostActor : public IOrvixActor
	{
	public:
		FHostActor(FHostWorld& InWorld, std::string InName) : World(&InWorld), Name(std::move(InName)) {}

		const std::string& GetName() const { return Name; }
		FHostWorld& GetHostWorld() const { return *World; }

		FTransform GetActorTransform() const override { return bHasRootComponent ? Transform : FTransform::Identity(); }
		void SetActorTransform(const FTransform& InTransform) override { Transform = InTransform; }
		bool IsHidden() const override { return bHidden; }
		void SetActorHiddenInGame(bool bInHidden) override { bHidden = bInHidden; }

		// An actor without a root component has no placement of its own.
		void SetHasRootComponent(bool bInHasRootComponent) { bHasRootComponent = bInHasRootComponent; }

		// Gone as soon as it is destroyed, before the world lets go of it.
		bool IsPendingKill() const { return bPendingKill; }

		// How it was spawned: IsTransient, for one run only, never part of the edited level (the
		// engine's transient flag); IgnoresOverlaps, spawned where asked whatever is there.
		void SetSpawnRules(const FOrvixSpawnRules& InRules) { SpawnRules = InRules; }
		bool IsTransient() const { return SpawnRules.bTransient; }
		bool IgnoresOverlaps() const { return SpawnRules.bIgnoreOverlaps; }

		// Ticking: actors tick when bCanEverTick, in their group; in an editor world only those whose
		// ShouldTickIfViewportsOnly is true.
		bool bCanEverTick = false;
		ETickGroup TickGroup = ETickGroup::PrePhysics;
		virtual bool ShouldTickIfViewportsOnly() const { return false; }

		virtual void BeginPlay() {}
		virtual void Tick(float /*DeltaSeconds*/) {}
		virtual void EndPlay() {}

	private:
		friend class FHostWorld;

		FHostWorld* World;
		std::string Name;
		FTransform Transform;
		bool bHasRootComponent = true;
		bool bHidden = false;
		bool bPendingKill = false;
		FOrvixSpawnRules SpawnRules{};
	};
}

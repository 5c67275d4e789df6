/*
 * Runs the world's lifecycle. Subsystems are made at construction, BeginPlay starts the subsystems
 * and then the actors, and TickActors and TickSubsystems drive a frame. EndPlay, which the
 * destructor also runs, deinitializes the subsystems and destroys every actor. Loops go over the
 * copy that GetActors returns, so DestroyActor can remove entries from Actors during a loop.
 */
#include "Host/World/HostWorld.h"

#include <algorithm>

namespace Orvix::Host
{
	const char* WorldTypeName(EWorldType Type)
	{
		switch (Type)
		{
		case EWorldType::Editor:
			return "Editor";
		case EWorldType::PIE:
			return "PIE";
		case EWorldType::Game:
			return "Game";
		}
		// A value outside the enum falls back to "Editor".
		return "Editor";
	}

	FHostWorld::FHostWorld(EWorldType InType, std::span<const FHostSubsystemClass> SubsystemClasses) : Type(InType)
	{
		for (const FHostSubsystemClass& Class : SubsystemClasses)
		{
			if (Class.DoesSupportWorldType(Type))
			{
				// A class whose Create returns null is left out of Subsystems.
				if (std::unique_ptr<IHostWorldSubsystem> Subsystem = Class.Create(*this))
				{
					Subsystems.push_back(std::move(Subsystem));
				}
			}
		}
	}

	FHostWorld::~FHostWorld()
	{
		EndPlay();
	}

	FHostPlayerController& FHostWorld::CreatePlayerController()
	{
		PlayerController = std::make_unique<FHostPlayerController>(*this);
		// SpawnActor adds the pawn through AddActor, so the pawn begins play at once if the world
		// already has.
		PlayerController->Possess(SpawnActor<FHostActor>("DefaultPawn", FTransform::Identity()));
		return *PlayerController;
	}

	void FHostWorld::AddActor(std::shared_ptr<FHostActor> Actor)
	{
		Actors.push_back(Actor);
		if (bHasBegunPlay)
		{
			Actor->BeginPlay();
		}
	}

	void FHostWorld::DestroyActor(FHostActor& Actor)
	{
		// The flag is set before EndPlay, so a second destroy, including one made from inside the
		// actor's own EndPlay, returns here.
		if (Actor.bPendingKill)
		{
			return;
		}
		Actor.bPendingKill = true;
		if (bHasBegunPlay)
		{
			Actor.EndPlay();
		}
		// A tick in progress holds its own references, so the actor outlives the frame that destroys it.
		std::erase_if(Actors, [&Actor](const std::shared_ptr<FHostActor>& Held) { return Held.get() == &Actor; });
	}

	void FHostWorld::BeginPlay()
	{
		if (bHasBegunPlay || bEnded)
		{
			return;
		}
		for (const std::unique_ptr<IHostWorldSubsystem>& Subsystem : Subsystems)
		{
			Subsystem->OnWorldBeginPlay(*this);
		}
		// The flag is set before the actor loop, so an actor spawned from another's BeginPlay
		// begins play in AddActor and is not in the copied list, which stops it beginning twice.
		bHasBegunPlay = true;
		for (const std::shared_ptr<FHostActor>& Actor : GetActors())
		{
			if (!Actor->IsPendingKill())
			{
				Actor->BeginPlay();
			}
		}
	}

	void FHostWorld::EndPlay()
	{
		if (bEnded)
		{
			return;
		}
		bEnded = true;
		for (const std::unique_ptr<IHostWorldSubsystem>& Subsystem : Subsystems)
		{
			Subsystem->Deinitialize();
		}
		for (const std::shared_ptr<FHostActor>& Actor : GetActors())
		{
			DestroyActor(*Actor);
		}
		// The flag is cleared only after the loop, so DestroyActor above still calls each actor's
		// EndPlay. bEnded stops BeginPlay from starting the world again.
		bHasBegunPlay = false;
	}

	void FHostWorld::TickActors(float DeltaSeconds)
	{
		for (const std::shared_ptr<FHostActor>& Actor : GetActors())
		{
			if (Actor->IsPendingKill() || !Actor->bCanEverTick || Actor->TickGroup != ETickGroup::PrePhysics)
			{
				continue;
			}
			// Editor worlds tick only actors that tick with viewports alone.
			if (Type == EWorldType::Editor && !Actor->ShouldTickIfViewportsOnly())
			{
				continue;
			}
			Actor->Tick(DeltaSeconds);
		}
	}

	void FHostWorld::TickSubsystems(float DeltaSeconds)
	{
		for (const std::unique_ptr<IHostWorldSubsystem>& Subsystem : Subsystems)
		{
			Subsystem->Tick(DeltaSeconds);
		}
	}

	std::vector<std::shared_ptr<FHostActor>> FHostWorld::GetActors() const
	{
		return Actors;
	}

	std::shared_ptr<FHostActor> FHostWorld::FindActor(const IOrvixActor& Actor) const
	{
		for (const std::shared_ptr<FHostActor>& Held : Actors)
		{
			if (static_cast<const IOrvixActor*>(Held.get()) == &Actor)
			{
				return Held;
			}
		}
		return nullptr;
	}
}

#pragma once

#include "Core/World/OrvixWorld.h"
#include "Host/World/HostActor.h"
#include "Host/World/HostPlayerController.h"
#include "Host/World/HostWorldSubsystem.h"
#include "Host/World/WorldType.h"

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Orvix::Host
{
	// An in-memory world: actors, an optional first player controller, its subsystems. Game thread.
	class FHostWorld final : public IOrvixWorld
	{
	public:
		// The subsystem classes that support Type are made now, in the list's order.
		FHostWorld(EWorldType InType, std::span<const FHostSubsystemClass> SubsystemClasses);
		~FHostWorld() override;

		bool IsGameWorld() const override { return Type != EWorldType::Editor; }
		bool HasBegunPlay() const { return bHasBegunPlay; }

		IOrvixPlayerController* GetFirstPlayerController() override { return PlayerController.get(); }
		FHostPlayerController* GetHostPlayerController() { return PlayerController.get(); }
		// A controller with a visible default pawn, as a game world has.
		FHostPlayerController& CreatePlayerController();

		// Spawns at Transform; an actor spawned into a playing world begins play at once.
		template <typename T, typename... ArgTypes>
		std::shared_ptr<T> SpawnActor(std::string Name, const FTransform& Transform, ArgTypes&&... Args)
		{
			auto Actor = std::make_shared<T>(*this, std::move(Name), std::forward<ArgTypes>(Args)...);
			Actor->SetActorTransform(Transform);
			AddActor(Actor);
			return Actor;
		}

		// Ends the actor's play; weak references read it as gone at once. Twice is harmless.
		void DestroyActor(FHostActor& Actor);

		// Subsystems first, then every actor's BeginPlay. Once.
		void BeginPlay();

		// Subsystems' Deinitialize, every actor's EndPlay, then the actors are destroyed.
		void EndPlay();

		// The pre-physics actor ticks of one frame; in an editor world only viewport-ticking actors.
		void TickActors(float DeltaSeconds);
		void TickSubsystems(float DeltaSeconds);

		// Live actors in spawn order.
		std::vector<std::shared_ptr<FHostActor>> GetActors() const;
		template <typename T>
		std::vector<std::shared_ptr<T>> GetActorsOfClass() const
		{
			std::vector<std::shared_ptr<T>> Result;
			for (const std::shared_ptr<FHostActor>& Actor : Actors)
			{
				if (auto Typed = std::dynamic_pointer_cast<T>(Actor))
				{
					Result.push_back(std::move(Typed));
				}
			}
			return Result;
		}

		// The live actor behind a port reference; empty when it is not one of this world's.
		std::shared_ptr<FHostActor> FindActor(const IOrvixActor& Actor) const;

		template <typename T>
		T* FindSubsystem() const
		{
			for (const std::unique_ptr<IHostWorldSubsystem>& Subsystem : Subsystems)
			{
				if (T* Typed = dynamic_cast<T*>(Subsystem.get()))
				{
					return Typed;
				}
			}
			return nullptr;
		}

	private:
		void AddActor(std::shared_ptr<FHostActor> Actor);

		EWorldType Type;
		bool bHasBegunPlay = false;
		bool bEnded = false;
		std::vector<std::shared_ptr<FHostActor>> Actors;
		std::unique_ptr<FHostPlayerController> PlayerController;
		std::vector<std::unique_ptr<IHostWorldSubsystem>> Subsystems;
	};
}

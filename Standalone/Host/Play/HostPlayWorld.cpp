/*
 * Presents a headless world to the play director. Queries pass straight through to the world;
 * cameras and talent cards are spawned at the identity transform under unique names and given the
 * play spawn rules; the window comes from the services. Camera results pair the actor's raw
 * pointer with a weak reference made from its shared pointer.
 */
#include "Host/Play/HostPlayWorld.h"

#include "Host/Render/HostPlayWindow.h"
#include "Host/Talent/HostTalentCard.h"
#include "Host/World/HostOrvixCamera.h"
#include "Host/World/HostWorld.h"

namespace Orvix::Host
{
	namespace
	{
		bool IsNameTaken(const FHostWorld& World, const std::string& Name)
		{
			// A linear scan over every actor, so each name check costs one pass over the world.
			for (const std::shared_ptr<FHostActor>& Actor : World.GetActors())
			{
				if (Actor->GetName() == Name)
				{
					return true;
				}
			}
			return false;
		}

		// The engine's requested-name rule: the name itself when free, else the first free Name_N.
		std::string MakeUniqueName(const FHostWorld& World, const std::string& Requested, bool bAlwaysNumbered)
		{
			if (!bAlwaysNumbered && !IsNameTaken(World, Requested))
			{
				return Requested;
			}
			// Example: with bAlwaysNumbered false and "Cam" and "Cam_1" taken, it returns "Cam_2";
			// with bAlwaysNumbered true and nothing taken, it returns "Cam_0".
			for (int32_t Suffix = bAlwaysNumbered ? 0 : 1;; ++Suffix)
			{
				std::string Candidate = Requested + "_" + std::to_string(Suffix);
				if (!IsNameTaken(World, Candidate))
				{
					return Candidate;
				}
			}
		}

		FOrvixPlayCamera MakePlayCamera(const std::shared_ptr<FHostOrvixCamera>& Camera)
		{
			return {Camera.get(), FHostOrvixCamera::MakeWeakRef(Camera)};
		}
	}

	FHostPlayWorld::FHostPlayWorld(FHostWorld& InWorld, FHostPlayServices InServices) : World(InWorld), Services(std::move(InServices))
	{
	}

	bool FHostPlayWorld::IsGameWorld() const
	{
		return World.IsGameWorld();
	}

	IOrvixPlayerController* FHostPlayWorld::GetFirstPlayerController()
	{
		return World.GetFirstPlayerController();
	}

	bool FHostPlayWorld::HasBegunPlay() const
	{
		return World.HasBegunPlay();
	}

	FOrvixPlayCamera FHostPlayWorld::FindFirstCamera()
	{
		for (const std::shared_ptr<FHostOrvixCamera>& Camera : World.GetActorsOfClass<FHostOrvixCamera>())
		{
			// Cameras pending kill are skipped, so one being destroyed is never chosen.
			if (!Camera->IsPendingKill())
			{
				return MakePlayCamera(Camera);
			}
		}
		// An empty play camera when the world has no live camera.
		return {};
	}

	FOrvixPlayCamera FHostPlayWorld::SpawnCamera(const std::string& RequestedName)
	{
		// The requested name is used as it is when free.
		const std::shared_ptr<FHostOrvixCamera> Camera =
			World.SpawnActor<FHostOrvixCamera>(MakeUniqueName(World, RequestedName, false), FTransform::Identity());
		Camera->SetSpawnRules(PlaySpawnRules);
		return MakePlayCamera(Camera);
	}

	TOrvixWeakRef<FOrvixTalentCardLogic> FHostPlayWorld::SpawnTalentCard()
	{
		const std::shared_ptr<FHostTalentCard> Card =
			World.SpawnActor<FHostTalentCard>(MakeUniqueName(World, "OrvixTalentCard", true), FTransform::Identity(), Services.MakeVideo);
		Card->SetSpawnRules(PlaySpawnRules);
		return FHostTalentCard::MakeWeakRef(Card);
	}

	bool FHostPlayWorld::HasGameViewport() const
	{
		return Services.PlayWindow != nullptr;
	}

	std::shared_ptr<IOrvixPlayWindow> FHostPlayWorld::GetPlayWindow()
	{
		// Null when the services carry no window.
		return Services.PlayWindow ? Services.PlayWindow->Window : nullptr;
	}
}

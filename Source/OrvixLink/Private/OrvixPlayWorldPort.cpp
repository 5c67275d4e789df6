/*
 * Serves the core's play director with the subsystem's world. It reads world state, finds or
 * spawns the tracked camera and talent cards, and wraps the game viewport's window. The world is
 * fetched from the subsystem on each call, and every method copes with a null world by returning
 * false, null or an empty value. Camera results pass through MakePlayCamera, which records the
 * camera in LastCamera. The lookup built in the constructor later uses that record to turn the
 * camera's actor port back into the actor.
 */
#include "OrvixPlayWorldPort.h"

#include "OrvixCamera.h"
#include "OrvixLinkSubsystem.h"
#include "OrvixStrings.h"
#include "OrvixTalentCard.h"
#include "Capture/EnginePlayWindow.h"
#include "Ports/EngineWeakTarget.h"

#include "Engine/GameViewportClient.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Widgets/SViewport.h"
#include "Widgets/SWindow.h"

#include "Core/Camera/OrvixTrackedCamera.h"
#include "Core/Talent/OrvixTalentCardLogic.h"

namespace
{
	using FCameraTarget = TEngineWeakTarget<AOrvixCamera, Orvix::FOrvixTrackedCamera, &AOrvixCamera::GetTrackedCamera>;
	using FCardTarget = TEngineWeakTarget<AOrvixTalentCard, Orvix::FOrvixTalentCardLogic, &AOrvixTalentCard::GetLogic>;

	// Builds spawn parameters from the core's spawn rules: ignoring overlaps makes the spawn
	// always place the actor, and RF_Transient keeps the actor out of saved levels.
	FActorSpawnParameters MakeSpawnParameters()
	{
		FActorSpawnParameters Parameters;
		if (Orvix::PlaySpawnRules.bIgnoreOverlaps)
		{
			Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		}
		if (Orvix::PlaySpawnRules.bTransient)
		{
			Parameters.ObjectFlags |= RF_Transient;
		}
		return Parameters;
	}
}

FOrvixPlayWorldPort::FOrvixPlayWorldPort(UOrvixLinkSubsystem& InSubsystem) : Subsystem(InSubsystem)
{
	// The core sets the view to the camera whose actor port it was handed.
	Lookup = [this](const Orvix::IOrvixActor& Port) -> AActor* {
		// Only the last camera handed out can match; any other port, or a camera that has since
		// been destroyed, yields null.
		AOrvixCamera* Camera = LastCamera.Get();
		return Camera && &Camera->GetActorPort() == &Port ? Camera : nullptr;
	};
}

UWorld* FOrvixPlayWorldPort::GetEngineWorld() const
{
	return Subsystem.GetWorld();
}

bool FOrvixPlayWorldPort::IsGameWorld() const
{
	UWorld* EngineWorld = GetEngineWorld();
	return EngineWorld && EngineWorld->IsGameWorld();
}

Orvix::IOrvixPlayerController* FOrvixPlayWorldPort::GetFirstPlayerController()
{
	UWorld* EngineWorld = GetEngineWorld();
	if (!EngineWorld)
	{
		return nullptr;
	}
	// Rebound on each call because the subsystem's world can differ between calls. The lookup goes
	// with it so the wrapper can resolve an actor port when the view is set.
	World.Bind(EngineWorld, &Lookup);
	return World.GetFirstPlayerController();
}

bool FOrvixPlayWorldPort::HasBegunPlay() const
{
	UWorld* EngineWorld = GetEngineWorld();
	return EngineWorld && EngineWorld->HasBegunPlay();
}

Orvix::FOrvixPlayCamera FOrvixPlayWorldPort::MakePlayCamera(AOrvixCamera* Camera)
{
	// Recorded even when null, which clears the earlier camera so the lookup stops matching its
	// port.
	LastCamera = Camera;
	Orvix::FOrvixPlayCamera PlayCamera;
	if (Camera)
	{
		PlayCamera.Actor = &Camera->GetActorPort();
		PlayCamera.Camera = FCameraTarget::MakeRef(Camera);
	}
	return PlayCamera;
}

Orvix::FOrvixPlayCamera FOrvixPlayWorldPort::FindFirstCamera()
{
	UWorld* EngineWorld = GetEngineWorld();
	if (!EngineWorld)
	{
		return MakePlayCamera(nullptr);
	}
	// The iterator's defaults: the world's active levels, skipping actors being destroyed.
	TActorIterator<AOrvixCamera> It(EngineWorld);
	// The first camera in the iterator's order, or an empty play camera when the world has none.
	return MakePlayCamera(It ? *It : nullptr);
}

Orvix::FOrvixPlayCamera FOrvixPlayWorldPort::SpawnCamera(const std::string& RequestedName)
{
	UWorld* EngineWorld = GetEngineWorld();
	if (!EngineWorld)
	{
		return MakePlayCamera(nullptr);
	}
	FActorSpawnParameters Parameters = MakeSpawnParameters();
	// Another object of that name makes the engine pick a unique name instead of failing.
	Parameters.Name = FName(*OrvixStrings::ToEngine(RequestedName));
	Parameters.NameMode = FActorSpawnParameters::ESpawnActorNameMode::Requested;
	// Spawned at the identity transform; a failed spawn gives null, which MakePlayCamera turns
	// into an empty play camera.
	return MakePlayCamera(EngineWorld->SpawnActor<AOrvixCamera>(AOrvixCamera::StaticClass(), FTransform::Identity, Parameters));
}

Orvix::TOrvixWeakRef<Orvix::FOrvixTalentCardLogic> FOrvixPlayWorldPort::SpawnTalentCard()
{
	UWorld* EngineWorld = GetEngineWorld();
	AOrvixTalentCard* Card = EngineWorld
		? EngineWorld->SpawnActor<AOrvixTalentCard>(AOrvixTalentCard::StaticClass(), FTransform::Identity, MakeSpawnParameters())
		: nullptr;
	// A missing world or a failed spawn gives a default, empty weak reference.
	return Card ? FCardTarget::MakeRef(Card) : Orvix::TOrvixWeakRef<Orvix::FOrvixTalentCardLogic>();
}

bool FOrvixPlayWorldPort::HasGameViewport() const
{
	UWorld* EngineWorld = GetEngineWorld();
	return EngineWorld && EngineWorld->GetGameViewport();
}

std::shared_ptr<Orvix::IOrvixPlayWindow> FOrvixPlayWorldPort::GetPlayWindow()
{
	UWorld* EngineWorld = GetEngineWorld();
	UGameViewportClient* Client = EngineWorld ? EngineWorld->GetGameViewport() : nullptr;
	const TSharedPtr<SWindow> Window = Client ? Client->GetWindow() : TSharedPtr<SWindow>();
	const TSharedPtr<SViewport> Viewport = Client ? Client->GetGameViewportWidget() : TSharedPtr<SViewport>();
	// Kept in the member so the window outlives the output's weak hold. With no window, any
	// earlier window object is released and null is returned.
	PlayWindow = Window ? std::make_shared<FEnginePlayWindow>(Window, Viewport) : nullptr;
	return PlayWindow;
}

/*
 * Adapts the core's world port to a bound UWorld; GetFirstPlayerController rebinds its one member
 * controller with the lookup and returns it, or null when the world has none.
 */
#include "Ports/EngineWorld.h"

#include "Engine/World.h"
#include "GameFramework/PlayerController.h"

void FEngineWorld::Bind(UWorld* InWorld, const FEngineActorLookup* InLookup)
{
	World = InWorld;
	Lookup = InLookup;
}

bool FEngineWorld::IsGameWorld() const
{
	return World->IsGameWorld();
}

Orvix::IOrvixPlayerController* FEngineWorld::GetFirstPlayerController()
{
	APlayerController* EngineController = World->GetFirstPlayerController();
	if (!EngineController)
	{
		return nullptr;
	}
	Controller.Bind(EngineController, Lookup);
	return &Controller;
}

#pragma once

#include "Ports/EnginePlayerController.h"

#include "Core/World/OrvixWorld.h"

class UWorld;

// An engine world as the core asks about it. Rebound per use; the engine owns the world. Game
// thread only.
class FEngineWorld final : public Orvix::IOrvixWorld
{
public:
	// Lookup finds the engine actor behind the core's actor ports handed to the controller.
	void Bind(UWorld* InWorld, const FEngineActorLookup* Lookup);

	bool IsGameWorld() const override;
	Orvix::IOrvixPlayerController* GetFirstPlayerController() override;

private:
	UWorld* World = nullptr;
	const FEngineActorLookup* Lookup = nullptr;
	FEnginePlayerController Controller;
};

#pragma once

#include "Ports/EngineWorld.h"

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include "Core/Play/PlayWorld.h"

class AOrvixCamera;
class UWorld;
class UOrvixLinkSubsystem;

// The subsystem's world as the core's play director sees it: finding and spawning the camera
// and the talent cards, the game viewport's window and widget. Game thread only.
class FOrvixPlayWorldPort final : public Orvix::IOrvixPlayWorld
{
public:
	// The subsystem owns this port; its world is looked up on each use.
	explicit FOrvixPlayWorldPort(UOrvixLinkSubsystem& InSubsystem);

	bool IsGameWorld() const override;
	Orvix::IOrvixPlayerController* GetFirstPlayerController() override;
	bool HasBegunPlay() const override;
	Orvix::FOrvixPlayCamera FindFirstCamera() override;
	Orvix::FOrvixPlayCamera SpawnCamera(const std::string& RequestedName) override;
	Orvix::TOrvixWeakRef<Orvix::FOrvixTalentCardLogic> SpawnTalentCard() override;
	bool HasGameViewport() const override;
	std::shared_ptr<Orvix::IOrvixPlayWindow> GetPlayWindow() override;

private:
	UWorld* GetEngineWorld() const;
	Orvix::FOrvixPlayCamera MakePlayCamera(AOrvixCamera* Camera);

	UOrvixLinkSubsystem& Subsystem;
	FEngineWorld World;
	// The camera last handed to the core, whose actor port it hands back to set the view.
	TWeakObjectPtr<AOrvixCamera> LastCamera;
	FEngineActorLookup Lookup;
	// The picture output holds it weakly; it lives as long as this world's play.
	std::shared_ptr<Orvix::IOrvixPlayWindow> PlayWindow;
};

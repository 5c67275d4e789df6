#pragma once

#include "CoreMinimal.h"
#include "Subsystems/WorldSubsystem.h"

#include <memory>

#include "OrvixLinkSubsystem.generated.h"

class AOrvixTalentCard;

// The core's play director of this world and the world as it sees it, owned by the subsystem;
// the deleter is defined where the type is complete.
struct FOrvixLinkSubsystemCore;
struct FOrvixLinkSubsystemCoreDeleter
{
	void operator()(FOrvixLinkSubsystemCore* Core) const;
};

/**
 * When Play starts: finds (or adds) the Orvix Camera, makes it the view, and starts the NDI picture. While playing: the talent cards.
 */
UCLASS()
class ORVIXLINK_API UOrvixLinkSubsystem : public UTickableWorldSubsystem
{
	GENERATED_BODY()

public:
	UOrvixLinkSubsystem();

	virtual void Deinitialize() override;
	virtual void OnWorldBeginPlay(UWorld& InWorld) override;
	virtual void Tick(float DeltaTime) override;
	virtual TStatId GetStatId() const override;

protected:
	virtual bool DoesSupportWorldType(const EWorldType::Type WorldType) const override;

private:
	void MirrorTalentCards();

	/** the keyed people from Orvix, by their number (1…) */
	UPROPERTY(Transient)
	TMap<int32, TObjectPtr<AOrvixTalentCard>> TalentCards;

	std::unique_ptr<FOrvixLinkSubsystemCore, FOrvixLinkSubsystemCoreDeleter> Core;
};

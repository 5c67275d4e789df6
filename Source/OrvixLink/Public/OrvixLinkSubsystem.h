#pragma once

#include "CoreMinimal.h"
#include "OrvixCoreOwner.h"
#include "Subsystems/WorldSubsystem.h"

#include "OrvixLinkSubsystem.generated.h"

class AOrvixTalentCard;

// The core's side of this object (see OrvixCoreOwner.h).
ORVIX_DECLARE_CORE_DELETER(FOrvixLinkSubsystemCore)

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

	TOrvixCoreOwner<FOrvixLinkSubsystemCore> Core;
};

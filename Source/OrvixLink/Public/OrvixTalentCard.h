#pragma once

#include "CoreMinimal.h"
#include "OrvixCoreOwner.h"
#include "GameFramework/Actor.h"

#include "OrvixTalentCard.generated.h"

class UMaterialInstanceDynamic;
class UMaterialInterface;
class UStaticMeshComponent;
class UTexture2D;
namespace Orvix
{
	class FOrvixTalentCardLogic;
}

// The core's side of this object (see OrvixCoreOwner.h).
ORVIX_DECLARE_CORE_DELETER(FOrvixTalentCardCore)

/**
 * One keyed person from Orvix, standing in the level as a flat card with their live picture.
 * Unreal lights the scene around them: the card casts a shadow, shows in reflections and is hidden by objects in front.
 * The plugin adds and moves these by itself while playing.
 */
UCLASS(Transient, ClassGroup = "Orvix", meta = (DisplayName = "Orvix Talent"))
class ORVIXLINK_API AOrvixTalentCard : public AActor
{
	GENERATED_BODY()

public:
	AOrvixTalentCard(const FObjectInitializer& ObjectInitializer);

	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// The card's behaviour (StartTalent, UpdateTalent), as the core's play director drives it.
	Orvix::FOrvixTalentCardLogic& GetLogic() const;

	// Copies the behaviour's status line into Status; the play director's owner calls it after
	// each update.
	void RefreshStatus();

	// The shared talent material, built on first use (editor builds only; null in a packaged game).
	static UMaterialInterface* GetTalentMaterial();

	/** What the card is doing (read only). */
	UPROPERTY(VisibleAnywhere, Transient, Category = "Orvix")
	FString Status = TEXT("Waiting for Orvix");

private:
	// The card port makes and keeps these for the core.
	friend class FOrvixTalentCardPort;

	UPROPERTY(Transient)
	TObjectPtr<UStaticMeshComponent> Card;

	UPROPERTY(Transient)
	TObjectPtr<UTexture2D> Picture;

	UPROPERTY(Transient)
	TObjectPtr<UMaterialInstanceDynamic> Material;

	TOrvixCoreOwner<FOrvixTalentCardCore> Core;
};

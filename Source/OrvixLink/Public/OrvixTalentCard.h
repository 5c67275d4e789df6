#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include <memory>
#include <string>

#include "OrvixTalentCard.generated.h"

class UMaterialInstanceDynamic;
class UMaterialInterface;
class UStaticMeshComponent;
class UTexture2D;
namespace Orvix
{
	class FOrvixTalentCardLogic;
	struct FOrvixTalentPose;
}

// The core's side of one talent card, owned by it; the deleter is defined where the type is
// complete, so the engine's generated constructors never need it.
struct FOrvixTalentCardCore;
struct FOrvixTalentCardCoreDeleter
{
	void operator()(FOrvixTalentCardCore* Core) const;
};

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

	// Receives the video of "(Orvix Talent N)" and makes the card's material instance; hidden.
	void StartTalent(int32 TalentNumber);

	// Once per frame while playing: places, textures and shows or hides the card.
	void UpdateTalent(const Orvix::FOrvixTalentPose& Pose, const FTransform& Stage, bool bTalentLive);

	// The card's behaviour, as the core's play director refers to it.
	Orvix::FOrvixTalentCardLogic& GetLogic() const;

	// The shared talent material, built on first use (editor builds only; null in a packaged game).
	static UMaterialInterface* GetTalentMaterial();

	/** What the card is doing (read only). */
	UPROPERTY(VisibleAnywhere, Transient, Category = "Orvix")
	FString Status = TEXT("Waiting for Orvix");

private:
	// The card port makes and keeps these for the core.
	friend class FOrvixTalentCardPort;

	void CopyStatus();

	UPROPERTY(Transient)
	TObjectPtr<UStaticMeshComponent> Card;

	UPROPERTY(Transient)
	TObjectPtr<UTexture2D> Picture;

	UPROPERTY(Transient)
	TObjectPtr<UMaterialInstanceDynamic> Material;

	std::unique_ptr<FOrvixTalentCardCore, FOrvixTalentCardCoreDeleter> Core;
	std::string ShownStatus;
};

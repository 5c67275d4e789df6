#pragma once

#include "CoreMinimal.h"
#include "OrvixCoreOwner.h"
#include "CineCameraActor.h"

#include "OrvixCamera.generated.h"

namespace Orvix
{
	class FOrvixTrackedCamera;
	class IOrvixActor;
}

// The core's side of this object (see OrvixCoreOwner.h).
ORVIX_DECLARE_CORE_DELETER(FOrvixCameraCore)

/**
 * Orvix Camera: a Cine Camera that follows Orvix's program camera (position, direction, lens, focus).
 * Put one in the level (Place Actors, search "Orvix"), or let the plugin add one when you press Play.
 * It also moves in the editor, so you can pilot it (right-click > Pilot) to check the shot before playing.
 */
UCLASS(ClassGroup = "Orvix", hidecategories = (Input, Rendering), meta = (DisplayName = "Orvix Camera"))
class ORVIXLINK_API AOrvixCamera : public ACineCameraActor
{
	GENERATED_BODY()

public:
	AOrvixCamera(const FObjectInitializer& ObjectInitializer);

	virtual void BeginPlay() override;
	virtual void Tick(float DeltaSeconds) override;
	virtual bool ShouldTickIfViewportsOnly() const override;

	// Where Orvix's floor origin sits in this level; its scale is always one.
	FTransform GetStageTransform() const;

	// The camera's behaviour, as the core's play director and hub refer to it.
	Orvix::FOrvixTrackedCamera& GetTrackedCamera() const;

	// This actor as the core moves it and makes it the view.
	Orvix::IOrvixActor& GetActorPort() const;

	/** Optional: an actor that marks where Orvix's studio floor origin (0,0,0) sits in this level, and its turn. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Orvix")
	TObjectPtr<AActor> StageOrigin;

	/** Extra offset of Orvix's origin in this level (cm), used when there is no Stage Origin actor. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Orvix")
	FVector OriginOffset = FVector(0.0, 0.0, 0.0);

	/** Extra turn of Orvix's world in this level (degrees about Z), used when there is no Stage Origin actor. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Orvix")
	float OriginYaw = 0.0f;

	/** Follow Orvix in the editor too (not only when playing). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Orvix")
	bool bFollowInEditor = true;

	/** Use Orvix's lens (field of view) and focus. Off keeps your own lens settings. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Orvix")
	bool bFollowLens = true;

	/** What the link is doing (read only). */
	UPROPERTY(VisibleAnywhere, Transient, Category = "Orvix")
	FString Status = TEXT("Waiting for Orvix");

private:
	void CopyStatus();

	TOrvixCoreOwner<FOrvixCameraCore> Core;
};

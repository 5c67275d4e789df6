#pragma once

// Mirrors Engine/Classes/GameFramework/Actor.h, 5.1-5.8 (the tick function from
// Engine/EngineBaseTypes.h): the actor and what its declaration needs.
#include "Engine/EngineTypes.h"
#include "Stats/Stats.h"
#include "UObject/Object.h"
// 5.1 reaches ObjectPtr.h from here, not through EngineTypes.h.
#if ORVIX_STANDIN_ENGINE_MINOR < 2
#include "UObject/ObjectPtr.h"
#endif
// 5.2 and 5.3 reach CoreMinimal.h from none of these: only the math and names the actor uses.
#if ORVIX_STANDIN_ENGINE_MINOR < 2 || ORVIX_STANDIN_ENGINE_MINOR >= 4
#include "CoreMinimal.h"
#else
#include "Math/Rotator.h"
#include "Math/Transform.h"
#include "Math/Vector.h"
#include "UObject/NameTypes.h"
#endif

class UWorld;
class USceneComponent;
struct FHitResult;

enum class ETeleportType : uint8
{
	None,
	TeleportPhysics,
	ResetPhysics,
};

// Unscoped without a base in 5.1, ": int" from 5.4: the glue names only its values.
enum ETickingGroup : int
{
	TG_PrePhysics,
	TG_StartPhysics,
	TG_DuringPhysics,
	TG_EndPhysics,
	TG_PostPhysics,
	TG_PostUpdateWork,
};

struct FTickFunction
{
	TEnumAsByte<enum ETickingGroup> TickGroup;
	uint8 bCanEverTick : 1;
	uint8 bStartWithTickEnabled : 1;
};

struct FActorTickFunction : public FTickFunction
{
};

namespace EEndPlayReason
{
	enum Type : int
	{
		Destroyed,
		LevelTransition,
		EndPlayInEditor,
		RemovedFromWorld,
		Quit,
	};
}

class AActor : public UObject
{
public:
	AActor();
	explicit AActor(const FObjectInitializer& ObjectInitializer);

	FActorTickFunction PrimaryActorTick;

	virtual void Tick(float DeltaSeconds);
	virtual bool ShouldTickIfViewportsOnly() const;
	virtual void SetActorHiddenInGame(bool bNewHidden);

	const FTransform& GetActorTransform() const;
	bool SetActorTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	bool IsHidden() const;
	bool SetRootComponent(USceneComponent* NewRootComponent);
	USceneComponent* GetRootComponent() const;
	// Final: an actor class cannot answer with another world.
	UWorld* GetWorld() const override final;

protected:
	virtual void BeginPlay();
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
};

/*
 * Declares the world as the engine's World.h shapes it for 5.1 to 5.8, with the spawn parameters
 * and five typed SpawnActor overloads. ORVIX_STANDIN_ENGINE_MINOR decides how the actor arrives:
 * through Pawn.h before 5.3 and through Actor.h directly from 5.3, so code that names AActor after
 * this header compiles on every line. The collision rule enum comes from EngineTypes.h, while the
 * name mode is nested in FActorSpawnParameters, so callers write
 * FActorSpawnParameters::ESpawnActorNameMode.
 */
#pragma once

// Mirrors Engine/Classes/Engine/World.h, 5.1-5.8: the world, its types and spawning.
#include "CoreMinimal.h"
#if ORVIX_STANDIN_ENGINE_MINOR < 3
#include "GameFramework/Pawn.h"
#endif
#include "Subsystems/WorldSubsystem.h"
#include "UObject/Object.h"
#include "Engine/EngineTypes.h"
#if ORVIX_STANDIN_ENGINE_MINOR >= 3
#include "GameFramework/Actor.h"
#endif

class APlayerController;
class UGameViewportClient;

struct FActorSpawnParameters
{
	// Every SpawnActor overload defaults its last parameter to a value built by this constructor,
	// so a call that omits the parameters still needs it declared.
	FActorSpawnParameters();
	FName Name;

	// Nested in the struct, as the engine has it.
	enum class ESpawnActorNameMode : uint8
	{
		Required_Fatal,
		Required_ErrorAndReturnNull,
		Required_ReturnNull,
		Requested,
	};
	ESpawnActorNameMode NameMode;
	ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingOverride;
	EObjectFlags ObjectFlags;
};

class UWorld : public UObject
{
public:
	bool IsGameWorld() const;
	bool HasBegunPlay() const;
	APlayerController* GetFirstPlayerController() const;
	UGameViewportClient* GetGameViewport() const;

	// The typed forms; none takes a transform without a class.
	template <typename T>
	T* SpawnActor(const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
	template <typename T>
	T* SpawnActor(const FVector& Location, const FRotator& Rotation,
		const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
	template <typename T>
	T* SpawnActor(UClass* Class, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
	template <typename T>
	T* SpawnActor(UClass* Class, const FVector& Location, const FRotator& Rotation,
		const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
	template <typename T>
	T* SpawnActor(UClass* Class, const FTransform& Transform,
		const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
};

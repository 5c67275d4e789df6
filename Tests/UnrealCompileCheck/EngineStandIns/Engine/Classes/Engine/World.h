#pragma once

// Mirrors Engine/Classes/Engine/World.h, 5.1-5.8: the world, its types and spawning.
#include "GameFramework/Actor.h"

class APlayerController;
class UGameViewportClient;

namespace EWorldType
{
	enum Type : int
	{
		None,
		Game,
		Editor,
		PIE,
		EditorPreview,
		GamePreview,
		GameRPC,
		Inactive,
	};
}

enum class ESpawnActorCollisionHandlingMethod : uint8
{
	Undefined,
	AlwaysSpawn,
	AdjustIfPossibleButAlwaysSpawn,
	AdjustIfPossibleButDontSpawnIfColliding,
	DontSpawnIfColliding,
};

struct FActorSpawnParameters
{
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

	template <typename T>
	T* SpawnActor(const FTransform& Transform, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
};

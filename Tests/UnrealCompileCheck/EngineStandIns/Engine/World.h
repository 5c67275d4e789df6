/*
 * Declares a single-file form of the world: the world types, the collision rule, the name mode at
 * namespace scope and one spawn overload taking a transform, all reached through Actor.h. It
 * defines EWorldType::Type and the two enum classes itself, so it cannot share a translation unit
 * with Engine/EngineTypes.h or Engine/Classes/Engine/World.h.
 */
#pragma once

// Stand-in: the world, its types and spawning.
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

enum class ESpawnActorNameMode : uint8
{
	Required_Fatal,
	Required_ErrorAndReturnNull,
	Required_ReturnNull,
	Requested,
};

// ESpawnActorNameMode sits at namespace scope here, so code written for this header names it
// without the FActorSpawnParameters:: prefix.
struct FActorSpawnParameters
{
	FActorSpawnParameters();
	FName Name;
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

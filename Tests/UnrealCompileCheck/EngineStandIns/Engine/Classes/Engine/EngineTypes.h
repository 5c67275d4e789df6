#pragma once

// Mirrors Engine/Classes/Engine/EngineTypes.h, 5.1-5.8: the world types and the spawn collision
// rule, which World.h brings in.
#include "UObject/Object.h"
#include "CoreMinimal.h"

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

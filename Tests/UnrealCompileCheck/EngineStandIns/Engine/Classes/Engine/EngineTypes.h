#pragma once

// Mirrors Engine/Classes/Engine/EngineTypes.h, 5.1-5.8: the world types and the spawn collision
// rule, which World.h brings in.
#include "UObject/Object.h"
// Before 5.4, Object.h does not reach ObjectPtr.h (ObjectPtr.h includes it instead); from 5.2
// this header does.
#if ORVIX_STANDIN_ENGINE_MINOR >= 2 && ORVIX_STANDIN_ENGINE_MINOR < 4
#include "UObject/ObjectPtr.h"
#endif
#if ORVIX_STANDIN_ENGINE_MINOR < 2
#include "CoreMinimal.h"
#endif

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

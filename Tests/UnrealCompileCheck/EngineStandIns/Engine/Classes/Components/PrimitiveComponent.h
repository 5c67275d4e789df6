/*
 * Declares the primitive component over the scene component, with two one-bit flags and virtual or
 * plain setters for collision, overlap events, shadows and per-slot materials.
 */
#pragma once

// Mirrors Engine/Classes/Components/PrimitiveComponent.h, 5.1-5.8: the primitive flags and setters
// the card uses.
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "GameFramework/Actor.h"
#if ORVIX_STANDIN_ENGINE_MINOR >= 6
#include "Stats/Stats.h"
#endif
#include "Components/SceneComponent.h"

// Only forward-declared, so this header passes materials by pointer.
class UMaterialInterface;

namespace ECollisionEnabled
{
	enum Type : int
	{
		NoCollision,
		QueryOnly,
		PhysicsOnly,
		QueryAndPhysics,
	};
}

class UPrimitiveComponent : public USceneComponent
{
public:
	// Bit-fields: they hold 0 or 1, and their address cannot be taken.
	uint8 bVisibleInReflectionCaptures : 1;
	uint8 bCastHiddenShadow : 1;

	virtual void SetCollisionEnabled(ECollisionEnabled::Type NewType);
	void SetGenerateOverlapEvents(bool bInGenerateOverlapEvents);
	void SetCastShadow(bool NewCastShadow);
	virtual void SetMaterial(int32 ElementIndex, UMaterialInterface* Material);
};

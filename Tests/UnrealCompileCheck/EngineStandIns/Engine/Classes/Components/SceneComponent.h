/*
 * Declares the actor component, which sets whether it affects navigation, and the scene component
 * over it, adding a virtual mobility setter.
 */
#pragma once

// Mirrors Engine/Classes/Components/SceneComponent.h, 5.1-5.8: mobility.
#if ORVIX_STANDIN_ENGINE_MINOR < 3
#include "CoreMinimal.h"
#endif
#include "UObject/Object.h"

namespace EComponentMobility
{
	enum Type : uint8
	{
		Static,
		Stationary,
		Movable,
	};
}

class UActorComponent : public UObject
{
public:
	void SetCanEverAffectNavigation(bool bRelevant);
};

class USceneComponent : public UActorComponent
{
public:
	virtual void SetMobility(EComponentMobility::Type NewMobility);
};

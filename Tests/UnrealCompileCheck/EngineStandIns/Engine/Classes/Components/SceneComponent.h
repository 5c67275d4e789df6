#pragma once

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
	void SetMobility(EComponentMobility::Type NewMobility);
};

#pragma once

#include "GameFramework/Actor.h"

class APawn;

class AController : public AActor
{
public:
	APawn* GetPawn() const;
};

#pragma once

// Mirrors Engine/Classes/GameFramework/Controller.h, 5.1-5.8: the pawn.
#include "GameFramework/Actor.h"

class APawn;

class AController : public AActor
{
public:
	APawn* GetPawn() const;
};

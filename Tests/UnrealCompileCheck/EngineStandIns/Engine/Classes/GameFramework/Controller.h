#pragma once

// Mirrors Engine/Classes/GameFramework/Controller.h, 5.1-5.8: the pawn.
#if ORVIX_STANDIN_ENGINE_MINOR < 3
#include "CoreMinimal.h"
#endif
#include "GameFramework/Actor.h"

class APawn;

class AController : public AActor
{
public:
#if ORVIX_STANDIN_ENGINE_MINOR >= 6
	// An object pointer from 5.6, a raw one before.
	TObjectPtr<APawn> GetPawn() const;
#else
	APawn* GetPawn() const;
#endif
};

#pragma once

// Mirrors Engine/Classes/GameFramework/Pawn.h, 5.1-5.8: the pawn.
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "GameFramework/Actor.h"

class APawn : public AActor
{
};

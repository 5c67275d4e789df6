#pragma once

// Mirrors Core/Public/Math/IntVector.h, 5.1-5.8: FIntVector (double precision, the engine's
// left-handed Z-up frame).
#include "CoreTypes.h"
#include "Containers/UnrealString.h"

struct FIntVector
{
	int32 X, Y, Z;
	FIntVector(int32 InX, int32 InY, int32 InZ);
};

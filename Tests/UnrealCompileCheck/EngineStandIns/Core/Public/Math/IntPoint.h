#pragma once

// Mirrors Core/Public/Math/IntPoint.h, 5.1-5.8: FIntPoint (double precision, the engine's
// left-handed Z-up frame).
#include "CoreTypes.h"
#include "Containers/UnrealString.h"

struct FIntPoint
{
	int32 X, Y;
};

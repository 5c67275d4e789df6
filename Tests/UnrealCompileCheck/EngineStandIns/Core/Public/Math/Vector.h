#pragma once

// Mirrors Core/Public/Math/Vector.h, 5.1-5.8: FVector (double precision, the engine's
// left-handed Z-up frame).
#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/IntPoint.h"
#include "Math/IntVector.h"
#include "Math/Vector2D.h"

struct FVector
{
	double X, Y, Z;
	FVector();
	FVector(double InX, double InY, double InZ);
};

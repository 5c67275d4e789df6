#pragma once

// Mirrors Core/Public/Math/Quat.h, 5.1-5.8: FQuat (double precision, the engine's
// left-handed Z-up frame).
#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"

struct FQuat
{
	double X, Y, Z, W;
	FQuat();
	FQuat(double InX, double InY, double InZ, double InW);
	static const FQuat Identity;
};

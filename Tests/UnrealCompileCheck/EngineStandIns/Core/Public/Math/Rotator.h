#pragma once

// Mirrors Core/Public/Math/Rotator.h, 5.1-5.8: FRotator (double precision, the engine's
// left-handed Z-up frame).
#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/Vector.h"

struct FRotator
{
	double Pitch, Yaw, Roll;
	FRotator();
	FRotator(double InPitch, double InYaw, double InRoll);
};

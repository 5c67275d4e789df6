#pragma once

// Mirrors Core/Public/Misc/FrameRate.h, 5.1-5.8: a frame rate as a fraction.
#include "CoreTypes.h"

struct FFrameRate
{
	int32 Numerator;
	int32 Denominator;
};

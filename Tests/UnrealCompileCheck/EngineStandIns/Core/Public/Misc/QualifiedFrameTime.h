#pragma once

// Mirrors Core/Public/Misc/QualifiedFrameTime.h, 5.1-5.8: a frame time with its rate (the rate
// only; the glue reads nothing else of it).
#include "Misc/FrameRate.h"
#include "Misc/Timecode.h"

struct FQualifiedFrameTime
{
	FFrameRate Rate;
};

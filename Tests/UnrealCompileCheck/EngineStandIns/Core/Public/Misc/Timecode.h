#pragma once

// Mirrors Core/Public/Misc/Timecode.h, 5.1-5.8: hours, minutes, seconds and frames.
#include "Misc/FrameRate.h"

struct FTimecode
{
	int32 Hours;
	int32 Minutes;
	int32 Seconds;
	int32 Frames;
	bool bDropFrameFormat;
};

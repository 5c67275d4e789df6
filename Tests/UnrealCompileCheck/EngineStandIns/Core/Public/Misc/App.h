#pragma once

// Mirrors Core/Public/Misc/App.h, 5.1-5.8: the application's frame time and timecode, set each
// frame from the engine's timecode provider while it is synchronized.
#include "CoreGlobals.h"
#include "CoreTypes.h"
#include "Misc/FrameRate.h"
#include "Misc/Optional.h"
#include "Misc/QualifiedFrameTime.h"
#include "Misc/Timecode.h"

class FApp
{
public:
	static FTimecode GetTimecode();
	static FFrameRate GetTimecodeFrameRate();
	static TOptional<FQualifiedFrameTime> GetCurrentFrameTime();
};

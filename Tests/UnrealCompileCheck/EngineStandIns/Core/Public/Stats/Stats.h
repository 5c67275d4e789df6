#pragma once

// Mirrors Core/Public/Stats/Stats.h, 5.1-5.8: the quick cycle stat.
#if ORVIX_STANDIN_ENGINE_MINOR >= 6
#include "CoreGlobals.h"
#endif
#include "CoreTypes.h"
#if ORVIX_STANDIN_ENGINE_MINOR < 6
#include "HAL/PlatformTime.h"
#endif
#if ORVIX_STANDIN_ENGINE_MINOR < 6
#include "UObject/NameTypes.h"
#endif

// The quick cycle stat of a tickable object, made on first call.
struct TStatId
{
};
#define RETURN_QUICK_DECLARE_CYCLE_STAT(StatName, GroupName) return TStatId()

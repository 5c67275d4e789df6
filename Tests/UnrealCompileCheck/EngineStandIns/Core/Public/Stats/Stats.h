#pragma once

// Mirrors Core/Public/Stats/Stats.h, 5.1-5.8: the quick cycle stat.
#include "CoreMinimal.h"

// The quick cycle stat of a tickable object, made on first call.
struct TStatId
{
};
#define RETURN_QUICK_DECLARE_CYCLE_STAT(StatName, GroupName) return TStatId()

#pragma once

#include "CoreMinimal.h"

// The quick cycle stat of a tickable object, made on first call.
struct TStatId
{
};
#define RETURN_QUICK_DECLARE_CYCLE_STAT(StatName, GroupName) return TStatId()

#pragma once

// Mirrors Core/Public/HAL/PlatformTime.h, 5.1-5.8: the monotonic seconds.
#include "CoreTypes.h"

struct FPlatformTime
{
	static double Seconds();
};

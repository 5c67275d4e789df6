/*
 * Declares only the static Sleep call, which takes its time in seconds as a float.
 */
#pragma once

#include "CoreMinimal.h"

struct FPlatformProcess
{
	static void Sleep(float Seconds);
};

#pragma once

// Mirrors Core/Public/CoreGlobals.h, 5.1-5.8: the frame counter.
#include "CoreTypes.h"
#include <cstdint>
#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"

extern std::uint64_t GFrameCounter;

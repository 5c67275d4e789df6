#pragma once

// Mirrors RHI/Public/RHIAccess.h, 5.1-5.8: the resource states the capture names.
#include "CoreMinimal.h"

enum class ERHIAccess : uint32
{
	Unknown = 0,
	CopySrc = 1 << 4,
	SRVGraphics = 1 << 8,
	RTV = 1 << 12,
	Present = 1 << 15,
};

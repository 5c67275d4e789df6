#pragma once

// Mirrors RHI/Public/RHIAccess.h, 5.3-5.8 (RHI.h declares the states before): the resource states
// the capture names.
#if ORVIX_STANDIN_ENGINE_MINOR < 3
#error "RHIAccess.h is not in 5.1 (5.2 taken as 5.1): 5.1 declares ERHIAccess in RHI.h"
#endif
#include "CoreTypes.h"

enum class ERHIAccess : uint32
{
	Unknown = 0,
	CopySrc = 1 << 4,
	SRVCompute = 1 << 7,
	SRVGraphics = 1 << 8,
	RTV = 1 << 12,
	Present = 1 << 15,
	SRVMask = SRVCompute | SRVGraphics,
};

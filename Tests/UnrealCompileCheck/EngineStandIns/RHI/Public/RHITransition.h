#pragma once

// Mirrors RHI/Public/RHITransition.h, 5.3-5.8 (RHI.h declares the info before).
#if ORVIX_STANDIN_ENGINE_MINOR < 3
#error "RHITransition.h is not in 5.1 (5.2 taken as 5.1): 5.1 declares FRHITransitionInfo in RHI.h"
#endif
#include "RHIAccess.h"
#if ORVIX_STANDIN_ENGINE_MINOR >= 4
#include "Misc/Optional.h"
#endif

class FRHITexture;

struct FRHITransitionInfo
{
	// All subresources of the texture.
	FRHITransitionInfo(FRHITexture* InTexture, ERHIAccess InPreviousState, ERHIAccess InNewState);
};

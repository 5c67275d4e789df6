#pragma once

// Mirrors RHI/Public/RHITransition.h, 5.4-5.8 (absent before; RHI.h declared the info then).
#if ORVIX_STANDIN_ENGINE_MINOR < 4
#error "RHITransition.h exists from 5.4 on"
#endif
#include "RHIAccess.h"

class FRHITexture;

struct FRHITransitionInfo
{
	// All subresources of the texture.
	FRHITransitionInfo(FRHITexture* InTexture, ERHIAccess InPreviousState, ERHIAccess InNewState);
};

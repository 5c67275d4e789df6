#pragma once

// Mirrors RHI/Public/RHI.h, 5.1-5.3: where the transition info was declared before 5.4.
#include "RHIAccess.h"
#include "RHIResources.h"

#if ORVIX_STANDIN_ENGINE_MINOR < 4
struct FRHITransitionInfo
{
	FRHITransitionInfo(FRHITexture* InTexture, ERHIAccess InPreviousState, ERHIAccess InNewState);
};
#else
#include "RHITransition.h"
#endif

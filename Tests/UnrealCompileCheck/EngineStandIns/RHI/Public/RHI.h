#pragma once

// Mirrors RHI/Public/RHI.h, 5.1-5.8: where the transition info (and in 5.1 the texture upload
// region) were declared before 5.4.
#include "RHIAccess.h"
#include "RHIResources.h"

#if ORVIX_STANDIN_ENGINE_MINOR < 4
struct FRHITransitionInfo
{
	FRHITransitionInfo(FRHITexture* InTexture, ERHIAccess InPreviousState, ERHIAccess InNewState);
};

#include "../StandInOnly/UpdateTextureRegion2D.h"
#else
#include "RHITransition.h"
#endif

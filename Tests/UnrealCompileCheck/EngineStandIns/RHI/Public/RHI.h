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

// One rectangle of a texture upload, pixels.
struct FUpdateTextureRegion2D
{
	uint32 DestX, DestY;
	int32 SrcX, SrcY;
	uint32 Width, Height;
	FUpdateTextureRegion2D();
	FUpdateTextureRegion2D(uint32 InDestX, uint32 InDestY, int32 InSrcX, int32 InSrcY, uint32 InWidth, uint32 InHeight);
};
#else
#include "RHITransition.h"
#endif

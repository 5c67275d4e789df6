#pragma once

// Mirrors RHI/Public/RHITypes.h, 5.3-5.8 (RHI.h declares the region before): the texture upload
// region.
#if ORVIX_STANDIN_ENGINE_MINOR < 3
#error "RHITypes.h is not in 5.1 (5.2 taken as 5.1): 5.1 declares FUpdateTextureRegion2D in RHI.h"
#endif
#include "CoreTypes.h"
#if ORVIX_STANDIN_ENGINE_MINOR >= 3
#include "Math/IntVector.h"
#endif

// One rectangle of a texture upload, pixels.
struct FUpdateTextureRegion2D
{
	uint32 DestX, DestY;
	int32 SrcX, SrcY;
	uint32 Width, Height;
	FUpdateTextureRegion2D();
	FUpdateTextureRegion2D(uint32 InDestX, uint32 InDestY, int32 InSrcX, int32 InSrcY, uint32 InWidth, uint32 InHeight);
};

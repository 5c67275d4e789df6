#pragma once

// The texture upload region, which 5.1 declares in RHI.h and 5.4 on in RHITypes.h; outside every
// include path, so only those two reach it.
#include "CoreMinimal.h"

// One rectangle of a texture upload, pixels.
struct FUpdateTextureRegion2D
{
	uint32 DestX, DestY;
	int32 SrcX, SrcY;
	uint32 Width, Height;
	FUpdateTextureRegion2D();
	FUpdateTextureRegion2D(uint32 InDestX, uint32 InDestY, int32 InSrcX, int32 InSrcY, uint32 InWidth, uint32 InHeight);
};

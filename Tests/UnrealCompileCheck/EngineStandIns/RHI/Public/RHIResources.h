#pragma once

// Mirrors RHI/Public/RHIResources.h, 5.1-5.8: a texture's description.
#include "CoreMinimal.h"
#include "PixelFormat.h"
#include "RHIFwd.h"

struct FRHITextureDesc
{
	FIntPoint Extent;
	uint8 NumSamples;
	EPixelFormat Format;
};

class FRHITexture
{
public:
	const FRHITextureDesc& GetDesc() const;
};

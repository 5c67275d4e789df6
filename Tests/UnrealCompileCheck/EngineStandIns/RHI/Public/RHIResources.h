#pragma once

// Mirrors RHI/Public/RHIResources.h, 5.1-5.8: a texture's description (and in 5.1 the texture
// reference names).
#include "CoreMinimal.h"
#include "PixelFormat.h"
#if ORVIX_STANDIN_ENGINE_MINOR >= 2
#include "RHIFwd.h"
#else
#include "Templates/RefCounting.h"
#endif

struct FRHITextureDesc
{
	FIntPoint Extent;
#if ORVIX_STANDIN_ENGINE_MINOR < 4
	uint8 NumSamples : 5;
#else
	uint8 NumSamples;
#endif
	EPixelFormat Format;
};

class FRHITexture
{
public:
	const FRHITextureDesc& GetDesc() const;
};

#if ORVIX_STANDIN_ENGINE_MINOR < 2
typedef TRefCountPtr<FRHITexture> FTextureRHIRef;
typedef FTextureRHIRef FTexture2DRHIRef;
#endif

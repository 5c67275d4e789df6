#pragma once

// Mirrors RHI/Public/RHIResources.h, 5.1-5.8: a texture's description (and in 5.1 the texture
// reference names; from 5.3 the resolve rectangle).
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Math/IntPoint.h"
#include "Math/IntVector.h"
#include "Templates/RefCounting.h"
#include "UObject/NameTypes.h"
#include "PixelFormat.h"
#if ORVIX_STANDIN_ENGINE_MINOR >= 2
#include "RHIFwd.h"
#endif
#if ORVIX_STANDIN_ENGINE_MINOR >= 3
#include "RHITransition.h"
#endif

#if ORVIX_STANDIN_ENGINE_MINOR < 3
// As in 5.1, this names the resource states that RHI.h declares without including it: RHI.h
// (which includes this header at its end) must come first.
class FExclusiveDepthStencil
{
public:
	void GetAccess(ERHIAccess& DepthAccess, ERHIAccess& StencilAccess) const;
};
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

#if ORVIX_STANDIN_ENGINE_MINOR >= 3
struct FResolveRect
{
	int32 X1, Y1, X2, Y2;
	FResolveRect(int32 InX1 = -1, int32 InY1 = -1, int32 InX2 = -1, int32 InY2 = -1);
};
#endif

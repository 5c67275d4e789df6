/*
 * Declares a texture whose description gives extent, sample count and pixel format, and a
 * ref-counting pointer whose conversions let a texture reference be used wherever an FRHITexture
 * pointer is expected.
 */
#pragma once

// Stand-in: GPU resources as the capture sees them.
#include "CoreMinimal.h"
#include "PixelFormat.h"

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

template <typename ReferencedType>
class TRefCountPtr
{
public:
	ReferencedType* GetReference() const;
	bool IsValid() const;
	ReferencedType* operator->() const;
	operator ReferencedType*() const;
};

using FTextureRHIRef = TRefCountPtr<FRHITexture>;
#if ENGINE_MAJOR_VERSION == 5 && ENGINE_MINOR_VERSION < 4
using FTexture2DRHIRef = TRefCountPtr<FRHITexture>;
#endif

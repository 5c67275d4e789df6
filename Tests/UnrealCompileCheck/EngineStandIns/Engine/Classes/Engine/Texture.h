#pragma once

// Mirrors Engine/Classes/Engine/Texture.h, 5.1-5.8: texture filter, address, sRGB and resource
// update.
#include "UObject/Object.h"

enum TextureFilter : int
{
	TF_Nearest,
	TF_Bilinear,
	TF_Trilinear,
	TF_Default,
};

enum TextureAddress : int
{
	TA_Wrap,
	TA_Clamp,
	TA_Mirror,
};

class FTextureResource;

class UTexture : public UObject
{
public:
	uint8 SRGB : 1;
	// Declared on the base UStreamableRenderAsset (Engine/StreamableRenderAsset.h), public.
	uint8 NeverStream : 1;
	TEnumAsByte<TextureFilter> Filter;
	virtual void UpdateResource();
	// Null until the render resource exists (never under -nullrhi).
	FTextureResource* GetResource();
	const FTextureResource* GetResource() const;
};

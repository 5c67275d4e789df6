#pragma once

// Mirrors Engine/Classes/Engine/Texture.h, 5.1-5.8: texture filter, address, sRGB and resource
// update.
#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Engine/StreamableRenderAsset.h"
#if ORVIX_STANDIN_ENGINE_MINOR < 2
#include "MaterialShared.h"
#include "TextureResource.h"
#endif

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

class UTexture : public UStreamableRenderAsset
{
public:
	uint8 SRGB : 1;
	TEnumAsByte<TextureFilter> Filter;
	virtual void UpdateResource();
	virtual bool IsCurrentlyVirtualTextured() const;
	// Null until the render resource exists (never under -nullrhi).
	FTextureResource* GetResource();
	const FTextureResource* GetResource() const;
};

#pragma once

// Mirrors Engine/Public/TextureResource.h, 5.1-5.8: a texture's render resource, whose 2D form is
// null for other kinds.
#include "Stats/Stats.h"
#include "CoreMinimal.h"
#include "RHI.h"

class FTexture2DResource;

class FTextureResource
{
public:
	virtual ~FTextureResource();
	virtual FTexture2DResource* GetTexture2DResource();
	virtual const FTexture2DResource* GetTexture2DResource() const;
};

#pragma once

// Mirrors Engine/Classes/Engine/Texture2D.h, 5.1-5.8: CreateTransient and UpdateTextureRegions.
#include "CoreMinimal.h"
#if ORVIX_STANDIN_ENGINE_MINOR < 3
#include "TextureResource.h"
#endif
#include "Engine/Texture.h"
#if ORVIX_STANDIN_ENGINE_MINOR < 6
#include "PixelFormat.h"
#endif

// Only declared here from 5.4; defined in RHI's RHI.h (5.1) or RHITypes.h (5.4 on), which a caller
// that builds regions includes itself.
struct FUpdateTextureRegion2D;

class UTexture2D : public UTexture
{
public:
	TEnumAsByte<TextureAddress> AddressX;
	TEnumAsByte<TextureAddress> AddressY;

	// Later parameters (a name, from 5.4 the first mip's bytes) all have defaults.
	static UTexture2D* CreateTransient(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat = PF_B8G8R8A8,
		const FName InName = NAME_None);
	int32 GetSizeX() const;
	int32 GetSizeY() const;

	// Asynchronous: the clean-up runs on the rendering thread once the bytes are consumed.
	void UpdateTextureRegions(int32 MipIndex, uint32 NumRegions, const FUpdateTextureRegion2D* Regions, uint32 SrcPitch,
		uint32 SrcBpp, uint8* SrcData,
		TFunction<void(uint8* SrcData, const FUpdateTextureRegion2D* Regions)> DataCleanupFunc = {});
};

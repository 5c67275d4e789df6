#pragma once

// Mirrors Engine/Classes/Engine/Texture2D.h, 5.1-5.8: CreateTransient and UpdateTextureRegions.
#include "Engine/Texture.h"
#include "PixelFormat.h"

// One rectangle of a texture upload, pixels.
struct FUpdateTextureRegion2D
{
	uint32 DestX, DestY;
	int32 SrcX, SrcY;
	uint32 Width, Height;
	FUpdateTextureRegion2D();
	FUpdateTextureRegion2D(uint32 InDestX, uint32 InDestY, int32 InSrcX, int32 InSrcY, uint32 InWidth, uint32 InHeight);
};

class UTexture2D : public UTexture
{
public:
	TEnumAsByte<TextureAddress> AddressX;
	TEnumAsByte<TextureAddress> AddressY;

	static UTexture2D* CreateTransient(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat = PF_B8G8R8A8);
	int32 GetSizeX() const;
	int32 GetSizeY() const;

	// Asynchronous: the clean-up runs on the rendering thread once the bytes are consumed.
	void UpdateTextureRegions(int32 MipIndex, uint32 NumRegions, const FUpdateTextureRegion2D* Regions, uint32 SrcPitch,
		uint32 SrcBpp, uint8* SrcData, TFunction<void(uint8* SrcData, const FUpdateTextureRegion2D* Regions)> DataCleanupFunc);
};

#include "Talent/EngineTalentTexture.h"

#include "OrvixEngineVersion.h"

#include "Engine/Texture2D.h"
#include "TextureResource.h"
#if ORVIX_TEXTURE_REGION_IN_RHI_TYPES
#include "RHITypes.h"
#else
#include "RHI.h"
#endif

namespace
{
	// The engine drops an upload without calling the clean-up (the bytes would never be given
	// back) when the texture is virtual, streamable with streaming not disabled (never disabled
	// here), or has no 2D render resource (a -nullrhi run, before the first UpdateResource).
	bool WillUpload(UTexture2D* Texture)
	{
		if (!Texture || Texture->IsCurrentlyVirtualTextured() || Texture->IsStreamable())
		{
			return false;
		}
		FTextureResource* Resource = Texture->GetResource();
		return Resource && Resource->GetTexture2DResource();
	}
}

int32_t FEngineTalentTexture::GetSizeX() const
{
	return Texture->GetSizeX();
}

int32_t FEngineTalentTexture::GetSizeY() const
{
	return Texture->GetSizeY();
}

void FEngineTalentTexture::UpdateTextureRegions(int32_t MipIndex, uint32_t NumRegions, const Orvix::FOrvixTextureRegion* Regions,
	uint32_t SrcPitch, uint32_t SrcBpp, const uint8_t* SrcData, FCleanUp CleanUp)
{
	if (!WillUpload(Texture))
	{
		CleanUp(SrcData, Regions);
		return;
	}

	// The engine's regions live as long as the core's: both are freed in the engine's clean-up,
	// on the rendering thread, once the bytes are uploaded.
	FUpdateTextureRegion2D* EngineRegions = new FUpdateTextureRegion2D[NumRegions];
	for (uint32_t Index = 0; Index < NumRegions; ++Index)
	{
		const Orvix::FOrvixTextureRegion& Region = Regions[Index];
		EngineRegions[Index] = FUpdateTextureRegion2D(
			static_cast<uint32>(Region.DestX), static_cast<uint32>(Region.DestY), Region.SrcX, Region.SrcY, Region.Width, Region.Height);
	}
	// The engine's parameter is not const, but the upload only reads the bytes.
	Texture->UpdateTextureRegions(MipIndex, NumRegions, EngineRegions, SrcPitch, SrcBpp, const_cast<uint8*>(SrcData),
		[CleanUp = std::move(CleanUp), Regions](uint8* Data, const FUpdateTextureRegion2D* Uploaded) {
			delete[] Uploaded;
			CleanUp(Data, Regions);
		});
}

#pragma once

#include "Core/Talent/TalentTexture.h"

class UTexture2D;

// A card's picture texture as the core uploads into it. Rebound when the card makes a new one.
// The only implementation of the core's texture port in the module. Game thread.
class FEngineTalentTexture final : public Orvix::IOrvixTalentTexture
{
public:
	void Bind(UTexture2D* InTexture) { Texture = InTexture; }
	UTexture2D* Get() const { return Texture; }

	int32_t GetSizeX() const override;
	int32_t GetSizeY() const override;
	void UpdateTextureRegions(int32_t MipIndex, uint32_t NumRegions, const Orvix::FOrvixTextureRegion* Regions, uint32_t SrcPitch,
		uint32_t SrcBpp, const uint8_t* SrcData, FCleanUp CleanUp) override;

	static UTexture2D* FromPort(Orvix::IOrvixTalentTexture* Port)
	{
		return Port ? static_cast<FEngineTalentTexture*>(Port)->Get() : nullptr;
	}

private:
	UTexture2D* Texture = nullptr;
};

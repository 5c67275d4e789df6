#pragma once

#include "Core/Talent/TalentCardSetup.h"
#include "Core/Talent/TalentTexture.h"
#include "Host/Render/RenderScene.h"

#include <memory>

namespace Orvix::Host
{
	// A card's transient BGRA texture. Each upload becomes a new shared picture that adopts the
	// uploaded bytes: the clean-up runs once the last frame drawn with them lets go. Game thread.
	class FHostTalentTexture final : public IOrvixTalentTexture, public std::enable_shared_from_this<FHostTalentTexture>
	{
	public:
		FHostTalentTexture(int32_t InWidth, int32_t InHeight) : Width(InWidth), Height(InHeight) {}

		int32_t GetSizeX() const override { return Width; }
		int32_t GetSizeY() const override { return Height; }
		void UpdateTextureRegions(int32_t MipIndex, uint32_t NumRegions, const FOrvixTextureRegion* Regions, uint32_t SrcPitch,
			uint32_t SrcBpp, const uint8_t* SrcData, FCleanUp CleanUp) override;

		// How it was made, as the engine's card makes its texture.
		const FTalentTextureSetup& GetSetup() const { return Setup; }

		// Null until the first upload.
		const std::shared_ptr<const FHostPicture>& GetPicture() const { return Picture; }

	private:
		FTalentTextureSetup Setup = TalentTextureSetup;
		int32_t Width;
		int32_t Height;
		std::shared_ptr<const FHostPicture> Picture;
	};
}

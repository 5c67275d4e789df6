#pragma once

#include "Core/Talent/TextureRegion.h"

#include <cstdint>
#include <functional>

namespace Orvix
{
	// A transient BGRA texture that holds a card's live picture (UTexture2D). Game thread.
	class IOrvixTalentTexture
	{
	public:
		IOrvixTalentTexture() = default;
		virtual ~IOrvixTalentTexture() = default;
		IOrvixTalentTexture(const IOrvixTalentTexture&) = delete;
		IOrvixTalentTexture& operator=(const IOrvixTalentTexture&) = delete;

		using FCleanUp = std::function<void(const uint8_t* SrcData, const FOrvixTextureRegion* Regions)>;

		virtual int32_t GetSizeX() const = 0;
		virtual int32_t GetSizeY() const = 0;

		// Asynchronous upload: the texture reads SrcData and holds Regions until it calls CleanUp with
		// them, exactly once, when the bytes are consumed or the upload is dropped (on any thread).
		virtual void UpdateTextureRegions(int32_t MipIndex, uint32_t NumRegions, const FOrvixTextureRegion* Regions, uint32_t SrcPitch,
			uint32_t SrcBpp, const uint8_t* SrcData, FCleanUp CleanUp) = 0;
	};
}

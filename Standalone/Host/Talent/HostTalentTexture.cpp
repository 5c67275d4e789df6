/*
 * Turns each upload into a new immutable picture. A full-frame upload is adopted without copying,
 * and its clean-up is deferred to the picture's last owner. Any other upload is copied over the
 * previous picture and handed back at once.
 */
#include "Host/Talent/HostTalentTexture.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Orvix::Host
{
	void FHostTalentTexture::UpdateTextureRegions(int32_t MipIndex, uint32_t NumRegions, const FOrvixTextureRegion* Regions,
		uint32_t SrcPitch, uint32_t SrcBpp, const uint8_t* SrcData, FCleanUp CleanUp)
	{
		// For example, with a 640x360 texture this needs a single 640x360 region at 0,0 in 4-byte
		// pixels and a pitch of at least 2560.
		const bool bWholeTexture = MipIndex == 0 && NumRegions == 1 && SrcBpp == 4 && Regions[0].DestX == 0 && Regions[0].DestY == 0 &&
			Regions[0].SrcX == 0 && Regions[0].SrcY == 0 && Regions[0].Width == static_cast<uint32_t>(Width) &&
			Regions[0].Height == static_cast<uint32_t>(Height) && SrcPitch >= static_cast<uint32_t>(Width) * 4;
		auto Next = std::make_shared<FHostPicture>();
		Next->Width = Width;
		Next->Height = Height;
		if (bWholeTexture)
		{
			// The card's upload: the picture takes the bytes over, no copy.
			Next->Pitch = static_cast<int32_t>(SrcPitch);
			const FOrvixTextureRegion* Held = Regions;
			// CleanUp runs once the last copy of the picture's bytes is released, and receives the
			// regions kept with it.
			Next->Bytes =
				std::shared_ptr<const uint8_t>(SrcData, [CleanUp = std::move(CleanUp), Held](const uint8_t* Data) { CleanUp(Data, Held); });
			Picture = std::move(Next);
			return;
		}

		// Anything else: the regions copied over the current picture, then the bytes given back.
		auto Bytes = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(Width) * Height * 4);
		// Starting from the previous picture keeps the pixels outside the regions; with no
		// previous picture they start as zero.
		if (Picture && Picture->Bytes)
		{
			for (int32_t Row = 0; Row < Height; ++Row)
			{
				std::memcpy(Bytes->data() + static_cast<size_t>(Row) * Width * 4,
					Picture->Bytes.get() + static_cast<size_t>(Row) * Picture->Pitch, static_cast<size_t>(Width) * 4);
			}
		}
		// Other mips or pixel sizes copy nothing, but the bytes are still given back below.
		if (MipIndex == 0 && SrcBpp == 4)
		{
			for (uint32_t Index = 0; Index < NumRegions; ++Index)
			{
				const FOrvixTextureRegion& Region = Regions[Index];
				// Clipped to the right edge: in a 100-wide texture, a 20-wide region at DestX 90
				// copies 10 columns.
				const int32_t Columns = (std::min)(static_cast<int32_t>(Region.Width), Width - Region.DestX);
				const int32_t Rows = (std::min)(static_cast<int32_t>(Region.Height), Height - Region.DestY);
				// A row shorter than the region would read past the caller's bytes.
				if (Region.DestX < 0 || Region.DestY < 0 || Columns <= 0 || Rows <= 0 || SrcPitch < static_cast<uint32_t>(Columns) * 4)
				{
					continue;
				}
				for (int32_t Row = 0; Row < Rows; ++Row)
				{
					std::memcpy(Bytes->data() + (static_cast<size_t>(Region.DestY + Row) * Width + Region.DestX) * 4,
						SrcData + static_cast<size_t>(Region.SrcY + Row) * SrcPitch + static_cast<size_t>(Region.SrcX) * 4,
						static_cast<size_t>(Columns) * 4);
				}
			}
		}
		// The bytes were copied, so the caller gets them back now rather than when the picture is
		// released.
		CleanUp(SrcData, Regions);
		Next->Pitch = Width * 4;
		// Shares ownership of the vector while pointing at its data, so the bytes live as long as
		// the picture does.
		Next->Bytes = std::shared_ptr<const uint8_t>(Bytes, Bytes->data());
		Picture = std::move(Next);
	}
}

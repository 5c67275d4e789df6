/*
 * Checks how FHostTalentTexture takes ownership of uploaded BGRA buffers. A whole-texture upload
 * becomes the picture itself, and its clean-up callback runs only once the texture and every
 * FHostPicture holder have let it go. A partial region is copied into the current picture, and its
 * callback runs before UpdateTextureRegions returns.
 */
#include "Host/Talent/HostTalentTexture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Orvix::Host
{
	namespace
	{
		struct FUpload
		{
			std::unique_ptr<uint8_t[]> Bytes;
			std::unique_ptr<FOrvixTextureRegion> Region;
		};

		// Builds a Width × Height upload filled with Value, with its region placed at DestX,
		// DestY. The callers release both allocations into UpdateTextureRegions, and its callback
		// frees them.
		FUpload MakeUpload(uint32_t Width, uint32_t Height, uint8_t Value, int32_t DestX = 0, int32_t DestY = 0)
		{
			FUpload Upload{std::make_unique<uint8_t[]>(static_cast<size_t>(Width) * Height * 4), std::make_unique<FOrvixTextureRegion>()};
			std::fill_n(Upload.Bytes.get(), static_cast<size_t>(Width) * Height * 4, Value);
			Upload.Region->DestX = DestX;
			Upload.Region->DestY = DestY;
			Upload.Region->Width = Width;
			Upload.Region->Height = Height;
			return Upload;
		}
	}

	TEST(FHostTalentTextureTest, AWholeUploadIsKeptUntilTheLastPictureHolderLetsGo)
	{
		FHostTalentTexture Texture(4, 2);
		int CleanUps = 0;
		FUpload Upload = MakeUpload(4, 2, 7);
		// The 16 here and the 8 later match each upload's row size in bytes: four bytes per texel
		// times the width.
		Texture.UpdateTextureRegions(0, 1, Upload.Region.release(), 16, 4, Upload.Bytes.release(),
			[&CleanUps](const uint8_t* Data, const FOrvixTextureRegion* Regions) {
				++CleanUps;
				delete[] Data;
				delete Regions;
			});
		std::shared_ptr<const FHostPicture> Drawn = Texture.GetPicture();
		ASSERT_TRUE(Drawn);
		// Byte 5 lies in the first row, so it reads the fill value directly.
		EXPECT_EQ(Drawn->Bytes.get()[5], 7);
		EXPECT_EQ(CleanUps, 0);

		FUpload Next = MakeUpload(4, 2, 9);
		Texture.UpdateTextureRegions(
			0, 1, Next.Region.release(), 16, 4, Next.Bytes.release(), [](const uint8_t* Data, const FOrvixTextureRegion* Regions) {
				delete[] Data;
				delete Regions;
			});
		// A frame being drawn still holds the first picture.
		EXPECT_EQ(CleanUps, 0);
		EXPECT_EQ(Drawn->Bytes.get()[5], 7);
		Drawn.reset();
		// The texture has already moved on to Next, so dropping this last outside holder runs the
		// first callback exactly once.
		EXPECT_EQ(CleanUps, 1);
		EXPECT_EQ(Texture.GetPicture()->Bytes.get()[5], 9);
	}

	TEST(FHostTalentTextureTest, APartialUploadIsCopiedOverThePictureAndGivenBackAtOnce)
	{
		FHostTalentTexture Texture(4, 2);
		FUpload Whole = MakeUpload(4, 2, 1);
		Texture.UpdateTextureRegions(
			0, 1, Whole.Region.release(), 16, 4, Whole.Bytes.release(), [](const uint8_t* Data, const FOrvixTextureRegion* Regions) {
				delete[] Data;
				delete Regions;
			});
		int CleanUps = 0;
		FUpload Corner = MakeUpload(2, 1, 5, 2, 1);
		Texture.UpdateTextureRegions(0, 1, Corner.Region.release(), 8, 4, Corner.Bytes.release(),
			[&CleanUps](const uint8_t* Data, const FOrvixTextureRegion* Regions) {
				++CleanUps;
				delete[] Data;
				delete Regions;
			});
		EXPECT_EQ(CleanUps, 1);
		const FHostPicture& Picture = *Texture.GetPicture();
		ASSERT_EQ(Picture.Pitch, 16);
		EXPECT_EQ(Picture.Bytes.get()[0], 1);
		// Offset 16 + 4 is texel 1 of row 1, left of the 2 × 1 corner placed at x = 2, so it keeps
		// the old value; offsets 16 + 8 through 16 + 15 are the corner's two texels.
		EXPECT_EQ(Picture.Bytes.get()[16 + 4], 1);
		EXPECT_EQ(Picture.Bytes.get()[16 + 8], 5);
		EXPECT_EQ(Picture.Bytes.get()[16 + 15], 5);
	}
}

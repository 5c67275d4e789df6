#include "Core/Capture/PixelConversion.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace Orvix
{
	namespace
	{
		std::array<uint8_t, 4> Word(uint32_t Red, uint32_t Green, uint32_t Blue, uint32_t Alpha)
		{
			const uint32_t Value = Red | (Green << 10) | (Blue << 20) | (Alpha << 30);
			return {static_cast<uint8_t>(Value), static_cast<uint8_t>(Value >> 8), static_cast<uint8_t>(Value >> 16),
				static_cast<uint8_t>(Value >> 24)};
		}

		struct FTenBitCase
		{
			const char* Name;
			uint32_t Red, Green, Blue, Alpha;
			std::array<uint8_t, 4> ExpectedBgrx;
		};
	}

	TEST(PixelConversionTest, TenBitKeepsTopEightBitsAsBgrx)
	{
		const FTenBitCase Cases[] = {
			{"ExampleRed1023Green512Blue4Alpha3", 1023, 512, 4, 3, {0x01, 0x80, 0xFF, 0xFF}},
			{"BlackAlphaZeroStillOpaque", 0, 0, 0, 0, {0x00, 0x00, 0x00, 0xFF}},
			{"WhiteAllOnes", 1023, 1023, 1023, 3, {0xFF, 0xFF, 0xFF, 0xFF}},
			{"LowTwoBitsDroppedNotRounded", 3, 7, 1022, 1, {0xFF, 0x01, 0x00, 0xFF}},
			{"ChannelsNotSwapped", 1020, 0, 0, 2, {0x00, 0x00, 0xFF, 0xFF}},
		};
		for (const FTenBitCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			std::array<uint8_t, 4> Pixel = Word(Case.Red, Case.Green, Case.Blue, Case.Alpha);
			ConvertA2B10G10R10ToBgrxInPlace(Pixel.data(), 1);
			EXPECT_EQ(Pixel, Case.ExpectedBgrx);
		}
	}

	TEST(PixelConversionTest, TenBitTouchesOnlyTheGivenPixels)
	{
		std::vector<uint8_t> Pixels(12, 0x55);
		ConvertA2B10G10R10ToBgrxInPlace(Pixels.data(), 2);
		EXPECT_EQ(Pixels[7], 0xFF);
		EXPECT_EQ(std::vector<uint8_t>(Pixels.begin() + 8, Pixels.end()), std::vector<uint8_t>(4, 0x55));
	}

	TEST(PixelConversionTest, RowCopyPacksRowsFromAWiderPitch)
	{
		// 3 rows of 2 pixels, source rows 5 pixels apart.
		std::vector<uint8_t> Source(3 * 5 * 4);
		for (size_t Index = 0; Index < Source.size(); ++Index)
		{
			Source[Index] = static_cast<uint8_t>(Index);
		}
		std::vector<uint8_t> Packed(3 * 2 * 4, 0xEE);
		CopyRowsPacked(Source.data(), 5 * 4, Packed.data(), 2 * 4, 3);
		for (size_t Row = 0; Row < 3; ++Row)
		{
			EXPECT_EQ(0, std::memcmp(Packed.data() + Row * 8, Source.data() + Row * 20, 8)) << "row " << Row;
		}
	}
}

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
			const std::array<uint8_t, 4> Pixel = Word(Case.Red, Case.Green, Case.Blue, Case.Alpha);
			std::array<uint8_t, 4> Converted{};
			CopyRowsA2B10G10R10ToBgrx(Pixel.data(), 4, Converted.data(), 1, 1);
			EXPECT_EQ(Converted, Case.ExpectedBgrx);
		}
	}

	// Rows of several widths (the vectorised body and its tail), read from a wider pitch: each
	// pixel's top eight bits in place, the padding never read into the output, nothing written past it.
	TEST(PixelConversionTest, TenBitRowsPackedFromAWiderPitch)
	{
		for (const size_t Width : {size_t(1), size_t(7), size_t(16), size_t(37)})
		{
			SCOPED_TRACE(Width);
			const size_t Rows = 3;
			const size_t PitchBytes = (Width + 5) * 4;
			std::vector<uint8_t> Source(PitchBytes * Rows, 0xAA);
			// Pixel (Row, Column) holds red 0x40 + Row, green Column, blue 0xC0 + Column in its top
			// eight bits, with low bits and alpha that must not show.
			for (size_t Row = 0; Row < Rows; ++Row)
			{
				for (size_t Column = 0; Column < Width; ++Column)
				{
					const auto Pixel = Word(uint32_t((0x40 + Row) << 2 | 3), uint32_t(Column << 2 | 1), uint32_t((0xC0 + Column) << 2 | 2),
						uint32_t(Column % 4));
					std::memcpy(Source.data() + Row * PitchBytes + Column * 4, Pixel.data(), 4);
				}
			}
			std::vector<uint8_t> Packed(Width * 4 * Rows + 4, 0x55);
			CopyRowsA2B10G10R10ToBgrx(Source.data(), PitchBytes, Packed.data(), Width, Rows);
			for (size_t Row = 0; Row < Rows; ++Row)
			{
				for (size_t Column = 0; Column < Width; ++Column)
				{
					const uint8_t* Out = Packed.data() + (Row * Width + Column) * 4;
					const std::array<uint8_t, 4> Expected = {uint8_t(0xC0 + Column), uint8_t(Column), uint8_t(0x40 + Row), 0xFF};
					ASSERT_EQ((std::array<uint8_t, 4>{Out[0], Out[1], Out[2], Out[3]}), Expected) << Row << ", " << Column;
				}
			}
			EXPECT_EQ(std::vector<uint8_t>(Packed.end() - 4, Packed.end()), std::vector<uint8_t>(4, 0x55));
		}
	}

	// Frames large enough to be written around the cache (2160p and larger), packed or from a
	// wider pitch, into destinations at every 4-byte offset and at one no vector store can take:
	// every pixel as the bit layout says, nothing written before or after the frame.
	TEST(PixelConversionTest, LargeFramesConvertEveryPixelAtAnyDestinationOffset)
	{
		struct FLargeCase
		{
			const char* Name;
			size_t Width, Rows, PaddingPixels, DestinationOffset;
		};
		const FLargeCase Cases[] = {
			{"PackedAligned", 3840, 2160, 0, 0},
			{"PackedOffsetFour", 3840, 2160, 0, 4},
			{"PackedOffsetTwelve", 1927, 1091, 0, 12},
			{"WiderPitchOffsetEight", 3843, 1083, 61, 8},
			{"UnalignableOffsetOne", 2049, 1100, 3, 1},
		};
		for (const FLargeCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			const size_t PitchBytes = (Case.Width + Case.PaddingPixels) * 4;
			std::vector<uint8_t> Source(PitchBytes * Case.Rows);
			for (size_t Index = 0; Index < Source.size(); ++Index)
			{
				Source[Index] = static_cast<uint8_t>(Index * 2654435761u >> 13);
			}
			const size_t FrameBytes = Case.Width * Case.Rows * 4;
			std::vector<uint8_t> Destination(Case.DestinationOffset + FrameBytes + 64, 0x5A);
			CopyRowsA2B10G10R10ToBgrx(Source.data(), PitchBytes, Destination.data() + Case.DestinationOffset, Case.Width, Case.Rows);

			size_t Mismatches = 0;
			for (size_t Row = 0; Row < Case.Rows; ++Row)
			{
				for (size_t Column = 0; Column < Case.Width; ++Column)
				{
					const uint8_t* In = Source.data() + Row * PitchBytes + Column * 4;
					const uint32_t Value = In[0] | (In[1] << 8) | (In[2] << 16) | (uint32_t(In[3]) << 24);
					const uint8_t Expected[4] = {static_cast<uint8_t>((Value >> 22) & 0xFF), static_cast<uint8_t>((Value >> 12) & 0xFF),
						static_cast<uint8_t>((Value >> 2) & 0xFF), 0xFF};
					const uint8_t* Out = Destination.data() + Case.DestinationOffset + (Row * Case.Width + Column) * 4;
					Mismatches += std::memcmp(Out, Expected, 4) != 0;
				}
			}
			EXPECT_EQ(Mismatches, 0u);
			EXPECT_EQ(std::vector<uint8_t>(Destination.begin(), Destination.begin() + Case.DestinationOffset),
				std::vector<uint8_t>(Case.DestinationOffset, 0x5A));
			EXPECT_EQ(std::vector<uint8_t>(Destination.end() - 64, Destination.end()), std::vector<uint8_t>(64, 0x5A));
		}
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

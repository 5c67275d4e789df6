#include "Core/Capture/PixelConversion.h"

#include <bit>
#include <cstring>

namespace Orvix
{
	void ConvertA2B10G10R10ToBgrxInPlace(uint8_t* Pixels, size_t PixelCount)
	{
		// The words are little-endian, as every system we build for is; memcpy keeps the buffer
		// free of alignment needs and lets the compiler vectorise the loop.
		static_assert(std::endian::native == std::endian::little);
		for (size_t Index = 0; Index < PixelCount; ++Index)
		{
			uint32_t Word = 0;
			std::memcpy(&Word, Pixels + Index * 4, sizeof(Word));
			const uint32_t Blue = (Word >> 22) & 0xFFu;  // bits 20-29, top 8
			const uint32_t Green = (Word >> 12) & 0xFFu; // bits 10-19
			const uint32_t Red = (Word >> 2) & 0xFFu;    // bits 0-9
			const uint32_t Bgrx = Blue | (Green << 8) | (Red << 16) | 0xFF000000u;
			std::memcpy(Pixels + Index * 4, &Bgrx, sizeof(Bgrx));
		}
	}

	void CopyRowsPacked(const uint8_t* Source, size_t SourcePitchBytes, uint8_t* Destination, size_t RowBytes, size_t Rows)
	{
		for (size_t Row = 0; Row < Rows; ++Row)
		{
			std::memcpy(Destination + Row * RowBytes, Source + Row * SourcePitchBytes, RowBytes);
		}
	}
}

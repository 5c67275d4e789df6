#include "Core/Capture/PixelConversion.h"

#include <bit>
#include <cstring>

namespace Orvix
{
	namespace
	{
		// The words are little-endian, as every system we build for is. memcpy keeps the rows free
		// of alignment needs; with restrict the compiler vectorises the loop.
		void ConvertRow(const uint8_t* __restrict Source, uint8_t* __restrict Destination, size_t Width)
		{
			static_assert(std::endian::native == std::endian::little);
			for (size_t Index = 0; Index < Width; ++Index)
			{
				uint32_t Word = 0;
				std::memcpy(&Word, Source + Index * 4, sizeof(Word));
				const uint32_t Blue = (Word >> 22) & 0xFFu; // bits 20-29, top 8
				const uint32_t Green = (Word >> 12) & 0xFFu; // bits 10-19
				const uint32_t Red = (Word >> 2) & 0xFFu; // bits 0-9
				const uint32_t Bgrx = Blue | (Green << 8) | (Red << 16) | 0xFF000000u;
				std::memcpy(Destination + Index * 4, &Bgrx, sizeof(Bgrx));
			}
		}
	}

	void CopyRowsPacked(const uint8_t* Source, size_t SourcePitchBytes, uint8_t* Destination, size_t RowBytes, size_t Rows)
	{
		for (size_t Row = 0; Row < Rows; ++Row)
		{
			std::memcpy(Destination + Row * RowBytes, Source + Row * SourcePitchBytes, RowBytes);
		}
	}

	void CopyRowsA2B10G10R10ToBgrx(const uint8_t* Source, size_t SourcePitchBytes, uint8_t* Destination, size_t Width, size_t Rows)
	{
		for (size_t Row = 0; Row < Rows; ++Row)
		{
			ConvertRow(Source + Row * SourcePitchBytes, Destination + Row * Width * 4, Width);
		}
	}
}

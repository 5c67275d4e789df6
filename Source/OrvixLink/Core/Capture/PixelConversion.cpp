#include "Core/Capture/PixelConversion.h"

#include <cstring>

namespace Orvix
{
	void ConvertA2B10G10R10ToBgrxInPlace(uint8_t* Pixels, size_t PixelCount)
	{
		for (size_t Index = 0; Index < PixelCount; ++Index)
		{
			uint8_t* Pixel = Pixels + Index * 4;
			// Little-endian words, assembled byte by byte so the buffer needs no alignment.
			const uint32_t Word = static_cast<uint32_t>(Pixel[0]) | (static_cast<uint32_t>(Pixel[1]) << 8)
				| (static_cast<uint32_t>(Pixel[2]) << 16) | (static_cast<uint32_t>(Pixel[3]) << 24);
			Pixel[0] = static_cast<uint8_t>(Word >> 22); // blue 20-29, top 8 bits
			Pixel[1] = static_cast<uint8_t>(Word >> 12); // green 10-19
			Pixel[2] = static_cast<uint8_t>(Word >> 2);  // red 0-9
			Pixel[3] = 0xFF;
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

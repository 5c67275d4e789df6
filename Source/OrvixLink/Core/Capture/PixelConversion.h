#pragma once

#include <cstddef>
#include <cstdint>

namespace Orvix
{
	// Rewrites PixelCount PF_A2B10G10R10 words (red bits 0-9, green 10-19, blue 20-29, alpha
	// 30-31) in place as B, G, R, 255 bytes: each colour keeps its top 8 bits, alpha is dropped.
	void ConvertA2B10G10R10ToBgrxInPlace(uint8_t* Pixels, size_t PixelCount);

	// Copies Rows rows of RowBytes each from Source, SourcePitchBytes apart, into Destination
	// packed tightly.
	void CopyRowsPacked(const uint8_t* Source, size_t SourcePitchBytes, uint8_t* Destination, size_t RowBytes, size_t Rows);
}

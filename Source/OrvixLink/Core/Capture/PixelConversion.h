#pragma once

#include <cstddef>
#include <cstdint>

namespace Orvix
{
	// Copies Rows rows of RowBytes each from Source, SourcePitchBytes apart, into Destination
	// packed tightly.
	void CopyRowsPacked(const uint8_t* Source, size_t SourcePitchBytes, uint8_t* Destination, size_t RowBytes, size_t Rows);

	// The same copy for PF_A2B10G10R10 rows of Width pixels, rewriting each word (red bits 0-9,
	// green 10-19, blue 20-29, alpha 30-31) as the bytes B, G, R, 255 on the way: each colour
	// keeps its top 8 bits, alpha is dropped. One pass over the pixels.
	void CopyRowsA2B10G10R10ToBgrx(const uint8_t* Source, size_t SourcePitchBytes, uint8_t* Destination, size_t Width, size_t Rows);
}

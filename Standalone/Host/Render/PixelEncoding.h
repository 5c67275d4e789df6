#pragma once

#include "Core/Capture/PixelFormat.h"

#include <cstddef>
#include <cstdint>

namespace Orvix::Host
{
	// Bytes a pixel of Format takes in a headless back buffer: 8 for the half-float HDR format
	// PF_FloatRGBA, 4 for the 8- and 10-bit formats (the host draws no other).
	int32_t BytesPerPixel(EPixelFormat Format);

	// Writes Count pixels of straight 8-bit R, G, B, A (RGBA order in Source) as Format.
	void EncodeRgba8(const uint8_t* Source, size_t Count, EPixelFormat Format, uint8_t* Destination);

	// "PF_B8G8R8A8", ...; "PF_Unknown" for a value the host does not know.
	const char* PixelFormatName(EPixelFormat Format);
}

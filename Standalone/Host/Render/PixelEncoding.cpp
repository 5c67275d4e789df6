/*
 * Turns straight 8-bit RGBA pixels into a back buffer format's bytes and names formats for
 * messages. A caller sizes Destination as BytesPerPixel times Count, since EncodeRgba8 writes 8
 * bytes a pixel for PF_FloatRGBA and 4 for every other format.
 */
#include "Host/Render/PixelEncoding.h"

#include <array>
#include <bit>
#include <cstring>

namespace Orvix::Host
{
	namespace
	{
		// IEEE half of a value in [0, 1] given as n / 255: exact enough for a test picture.
		uint16_t ToHalf(uint8_t Value)
		{
			const float Unit = static_cast<float>(Value) / 255.0f;
			// Zero returns early because its float exponent field is 0 and rebiasing it would
			// wrap. Every other input is at least 1/255, inside the half's normal range.
			if (Value == 0)
			{
				return 0;
			}
			uint32_t Bits = 0;
			std::memcpy(&Bits, &Unit, sizeof(Bits));
			const uint32_t Exponent = ((Bits >> 23) & 0xFFu) - 127u + 15u;
			// Keeps the top 10 of the float's 23 mantissa bits, truncated rather than rounded. For
			// 255, Unit is 1.0 and the result is 0x3C00.
			const uint32_t Mantissa = (Bits >> 13) & 0x3FFu;
			return static_cast<uint16_t>((Exponent << 10) | Mantissa);
		}

		uint32_t To10Bit(uint8_t Value)
		{
			// Repeats the top two bits below the shifted value, so 0 maps to 0 and 255 to 1023.
			return (static_cast<uint32_t>(Value) << 2) | (static_cast<uint32_t>(Value) >> 6);
		}
	}

	int32_t BytesPerPixel(EPixelFormat Format)
	{
		return Format == PF_FloatRGBA ? 8 : 4;
	}

	// One loop per format, each without branches inside, so the compiler vectorises the 8- and
	// 10-bit ones. Words are written little-endian, as every system we build for is.
	void EncodeRgba8(const uint8_t* __restrict Source, size_t Count, EPixelFormat Format, uint8_t* __restrict Destination)
	{
		static_assert(std::endian::native == std::endian::little);
		switch (Format)
		{
		case PF_R8G8B8A8:
			std::memcpy(Destination, Source, Count * 4);
			return;
		case PF_A2B10G10R10:
			for (size_t Index = 0; Index < Count; ++Index)
			{
				const uint8_t* In = Source + Index * 4;
				// R takes bits 0-9, G bits 10-19, B bits 20-29 and alpha's top two bits 30-31.
				const uint32_t Word =
					To10Bit(In[0]) | (To10Bit(In[1]) << 10) | (To10Bit(In[2]) << 20) | (static_cast<uint32_t>(In[3] >> 6) << 30);
				std::memcpy(Destination + Index * 4, &Word, sizeof(Word));
			}
			return;
		case PF_FloatRGBA:
		{
			// With only 256 possible inputs, each channel byte is looked up rather than converted.
			std::array<uint16_t, 256> Halves;
			for (size_t Value = 0; Value < Halves.size(); ++Value)
			{
				Halves[Value] = ToHalf(static_cast<uint8_t>(Value));
			}
			for (size_t Index = 0; Index < Count * 4; ++Index)
			{
				std::memcpy(Destination + Index * 2, &Halves[Source[Index]], sizeof(uint16_t));
			}
			return;
		}
		default:
			// R and B trade places.
			for (size_t Index = 0; Index < Count; ++Index)
			{
				uint32_t Word = 0;
				std::memcpy(&Word, Source + Index * 4, sizeof(Word));
				// Keeps bytes 1 and 3 and swaps bytes 0 and 2, so RGBA becomes BGRA; every
				// unlisted format gets this layout.
				Word = (Word & 0xFF00FF00u) | ((Word >> 16) & 0xFFu) | ((Word & 0xFFu) << 16);
				std::memcpy(Destination + Index * 4, &Word, sizeof(Word));
			}
			return;
		}
	}

	const char* PixelFormatName(EPixelFormat Format)
	{
		switch (Format)
		{
		case PF_A32B32G32R32F:
			return "PF_A32B32G32R32F";
		case PF_B8G8R8A8:
			return "PF_B8G8R8A8";
		case PF_FloatRGBA:
			return "PF_FloatRGBA";
		case PF_A2B10G10R10:
			return "PF_A2B10G10R10";
		case PF_R8G8B8A8:
			return "PF_R8G8B8A8";
		default:
			return "PF_Unknown";
		}
	}
}

#include "Host/Render/PixelEncoding.h"

#include <cstring>

namespace Orvix::Host
{
	namespace
	{
		// IEEE half of a value in [0, 1] given as n / 255: exact enough for a test picture.
		uint16_t ToHalf(uint8_t Value)
		{
			const float Unit = static_cast<float>(Value) / 255.0f;
			if (Value == 0)
			{
				return 0;
			}
			uint32_t Bits = 0;
			std::memcpy(&Bits, &Unit, sizeof(Bits));
			const uint32_t Exponent = ((Bits >> 23) & 0xFFu) - 127u + 15u;
			const uint32_t Mantissa = (Bits >> 13) & 0x3FFu;
			return static_cast<uint16_t>((Exponent << 10) | Mantissa);
		}

		uint32_t To10Bit(uint8_t Value)
		{
			return (static_cast<uint32_t>(Value) << 2) | (static_cast<uint32_t>(Value) >> 6);
		}
	}

	int32_t BytesPerPixel(EPixelFormat Format)
	{
		return Format == PF_FloatRGBA ? 8 : 4;
	}

	void EncodeRgba8(const uint8_t* Source, size_t Count, EPixelFormat Format, uint8_t* Destination)
	{
		for (size_t Index = 0; Index < Count; ++Index)
		{
			const uint8_t* In = Source + Index * 4;
			switch (Format)
			{
			case PF_R8G8B8A8:
				std::memcpy(Destination + Index * 4, In, 4);
				break;
			case PF_A2B10G10R10:
			{
				const uint32_t Word =
					To10Bit(In[0]) | (To10Bit(In[1]) << 10) | (To10Bit(In[2]) << 20) | (static_cast<uint32_t>(In[3] >> 6) << 30);
				uint8_t* Out = Destination + Index * 4;
				Out[0] = static_cast<uint8_t>(Word);
				Out[1] = static_cast<uint8_t>(Word >> 8);
				Out[2] = static_cast<uint8_t>(Word >> 16);
				Out[3] = static_cast<uint8_t>(Word >> 24);
				break;
			}
			case PF_FloatRGBA:
			{
				uint8_t* Out = Destination + Index * 8;
				for (int32_t Channel = 0; Channel < 4; ++Channel)
				{
					const uint16_t Half = ToHalf(In[Channel]);
					Out[Channel * 2] = static_cast<uint8_t>(Half);
					Out[Channel * 2 + 1] = static_cast<uint8_t>(Half >> 8);
				}
				break;
			}
			default:
			{
				uint8_t* Out = Destination + Index * static_cast<size_t>(BytesPerPixel(Format));
				Out[0] = In[2];
				Out[1] = In[1];
				Out[2] = In[0];
				Out[3] = In[3];
				break;
			}
			}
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

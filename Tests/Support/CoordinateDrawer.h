#pragma once

#include "Host/Render/FrameDrawer.h"

#include <array>

namespace Orvix::Test
{
	// Paints each pixel with its own coordinates, so a received frame shows which region of the
	// back buffer it came from: R = x low byte, G = y low byte, B = the high bits of both, A = 200.
	class FCoordinateDrawer final : public Host::IHostFrameDrawer
	{
	public:
		static std::array<uint8_t, 4> Rgba(int32_t X, int32_t Y)
		{
			return {static_cast<uint8_t>(X), static_cast<uint8_t>(Y), static_cast<uint8_t>(((X >> 8) & 15) | ((Y >> 8) << 4)), 200};
		}

		void Draw(uint8_t* Pixels, FIntPoint Size, Host::EPixelOrder Order, const Host::FHostFrameInfo& /*Info*/) override
		{
			for (int32_t Y = 0; Y < Size.Y; ++Y)
			{
				for (int32_t X = 0; X < Size.X; ++X)
				{
					const std::array<uint8_t, 4> Colour = Rgba(X, Y);
					uint8_t* Pixel = Pixels + (static_cast<size_t>(Y) * static_cast<size_t>(Size.X) + static_cast<size_t>(X)) * 4;
					Pixel[Host::RedIndex(Order)] = Colour[0];
					Pixel[1] = Colour[1];
					Pixel[Host::BlueIndex(Order)] = Colour[2];
					Pixel[3] = Colour[3];
				}
			}
		}
	};
}

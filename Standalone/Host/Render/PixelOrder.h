#pragma once

#include <cstdint>

namespace Orvix::Host
{
	// The byte order of a drawn 8-bit pixel: green and alpha are always bytes 1 and 3.
	enum class EPixelOrder : uint8_t
	{
		Bgra,
		Rgba,
	};

	constexpr int32_t RedIndex(EPixelOrder Order)
	{
		return Order == EPixelOrder::Rgba ? 0 : 2;
	}

	constexpr int32_t BlueIndex(EPixelOrder Order)
	{
		return 2 - RedIndex(Order);
	}
}

#pragma once

#include <bit>
#include <cstdint>

namespace Orvix
{
	inline constexpr double OrvixPi = 3.14159265358979323846;
	inline constexpr double DegreesToRadians = OrvixPi / 180.0;
	inline constexpr double RadiansToDegrees = 180.0 / OrvixPi;

	// The engine's float forms, worked in float from the float nearest pi: decoders that must
	// match the engine to the bit use these.
	inline constexpr float OrvixPiF = static_cast<float>(OrvixPi);
	inline constexpr float DegreesToRadiansF = OrvixPiF / 180.0f;
	inline constexpr float RadiansToDegreesF = 180.0f / OrvixPiF;
	static_assert(std::bit_cast<uint32_t>(DegreesToRadiansF) == 0x3C8EFA35u);
	static_assert(std::bit_cast<uint32_t>(RadiansToDegreesF) == 0x42652EE0u);
}

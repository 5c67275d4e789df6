#pragma once

namespace Orvix
{
	inline constexpr double OrvixPi = 3.14159265358979323846;
	inline constexpr double DegreesToRadians = OrvixPi / 180.0;
	inline constexpr double RadiansToDegrees = 180.0 / OrvixPi;
}

/*
 * Turns an engine timecode into NDI's 100 ns units after checking every field against its range.
 */
#include "Core/Capture/TimecodeSource.h"

namespace Orvix
{
	std::optional<int64_t> TimecodeTo100Ns(const FOrvixTimecode& Timecode)
	{
		// The frame bound is the rate rounded up, so 30000/1001 gives (30000 + 1000) / 1001 = 30
		// and frames 0 to 29 pass.
		if (Timecode.RateNumerator <= 0 || Timecode.RateDenominator <= 0 || Timecode.Hours < 0 || Timecode.Hours > 23 ||
			Timecode.Minutes < 0 || Timecode.Minutes > 59 || Timecode.Seconds < 0 || Timecode.Seconds > 59 || Timecode.Frames < 0 ||
			Timecode.Frames >= (static_cast<int64_t>(Timecode.RateNumerator) + Timecode.RateDenominator - 1) / Timecode.RateDenominator)
		{
			return std::nullopt;
		}
		constexpr int64_t UnitsPerSecond = 10'000'000;
		const int64_t WholeSeconds = (static_cast<int64_t>(Timecode.Hours) * 60 + Timecode.Minutes) * 60 + Timecode.Seconds;
		// Multiplying before dividing keeps precision: 01:00:00:12 at 25/1 gives 36,000,000,000 +
		// 12 × 10,000,000 / 25 = 36,004,800,000.
		return WholeSeconds * UnitsPerSecond +
			static_cast<int64_t>(Timecode.Frames) * UnitsPerSecond * Timecode.RateDenominator / Timecode.RateNumerator;
	}
}

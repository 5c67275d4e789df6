#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace Orvix::Testing
{
	// How far one picture is from another of the same size, per channel of four: the mean
	// absolute difference and the difference that all but the worst hundredth stay within.
	struct FPictureDifference
	{
		std::array<double, 4> Mean{};
		std::array<int, 4> P99{};
	};

	inline FPictureDifference ComparePictures(const std::vector<uint8_t>& Left, const std::vector<uint8_t>& Right)
	{
		FPictureDifference Result;
		const size_t Pixels = std::min(Left.size(), Right.size()) / 4;
		if (Pixels == 0)
		{
			return Result;
		}
		for (size_t Channel = 0; Channel < 4; ++Channel)
		{
			std::vector<int> Errors(Pixels);
			double Sum = 0.0;
			for (size_t Pixel = 0; Pixel < Pixels; ++Pixel)
			{
				Errors[Pixel] = std::abs(Left[Pixel * 4 + Channel] - Right[Pixel * 4 + Channel]);
				Sum += Errors[Pixel];
			}
			const auto P99 = Errors.begin() + static_cast<std::ptrdiff_t>(Pixels * 99 / 100);
			std::nth_element(Errors.begin(), P99, Errors.end());
			Result.Mean[Channel] = Sum / static_cast<double>(Pixels);
			Result.P99[Channel] = *P99;
		}
		return Result;
	}
}

#pragma once

#include "Core/Math/IntPoint.h"

#include <cstdint>
#include <vector>

namespace Orvix::Cli
{
	// One received picture: packed BGRA rows.
	struct FPicture
	{
		std::vector<uint8_t> Bgra;
		FIntPoint Size;
	};

	// How different two pictures look: the mean absolute difference of blue, green and red over a
	// grid of every fourth pixel of every fourth row, from 0 (the same) to 255. Alpha is left out.
	// Pictures of different sizes differ completely (255).
	double MeasurePictureDifference(const FPicture& A, const FPicture& B);
}

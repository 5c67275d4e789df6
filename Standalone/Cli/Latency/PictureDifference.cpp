/*
 * Compares two BGRA pictures on a sparse grid and returns the mean absolute difference per colour
 * sample.
 */
#include "Cli/Latency/PictureDifference.h"

#include <cstdlib>

namespace Orvix::Cli
{
	namespace
	{
		// A view switch changes most of the picture; a sparse grid sees it and costs little.
		constexpr int32_t GridStep = 4;
	}

	double MeasurePictureDifference(const FPicture& A, const FPicture& B)
	{
		const size_t Bytes = static_cast<size_t>(A.Size.X) * static_cast<size_t>(A.Size.Y) * 4;
		// Mismatched sizes, or buffers shorter than width × height × 4, count as completely
		// different, so the loop never reads past either buffer.
		if (A.Size != B.Size || A.Bgra.size() < Bytes || B.Bgra.size() < Bytes)
		{
			return 255.0;
		}
		uint64_t Sum = 0;
		uint64_t Samples = 0;
		for (int32_t Y = 0; Y < A.Size.Y; Y += GridStep)
		{
			for (int32_t X = 0; X < A.Size.X; X += GridStep)
			{
				const size_t Offset = (static_cast<size_t>(Y) * static_cast<size_t>(A.Size.X) + static_cast<size_t>(X)) * 4;
				for (size_t Channel = 0; Channel < 3; ++Channel)
				{
					Sum += static_cast<uint64_t>(std::abs(int(A.Bgra[Offset + Channel]) - int(B.Bgra[Offset + Channel])));
				}
				Samples += 3;
			}
		}
		// A picture with no rows or no columns samples nothing and reads as identical (0).
		return Samples == 0 ? 0.0 : static_cast<double>(Sum) / static_cast<double>(Samples);
	}
}

/*
 * Turns a viewport measurement into a copy rectangle that lies inside the back buffer. A viewport
 * too small to count falls back to the whole buffer, and a result below the minimum is rejected.
 */
#include "Core/Capture/Render/CaptureCrop.h"

#include <algorithm>

namespace Orvix
{
	namespace
	{
		constexpr int32_t MinCropSize = 16;
	}

	std::optional<FCaptureRect> ComputeCaptureCrop(FIntPoint BackBufferSize, FIntPoint ViewportPosition, FIntPoint ViewportSize)
	{
		if (ViewportSize.X < MinCropSize || ViewportSize.Y < MinCropSize)
		{
			ViewportPosition = FIntPoint(0, 0);
			ViewportSize = BackBufferSize;
		}
		FCaptureRect Crop;
		// Example: with a back buffer 1920 wide and a viewport X of 1950, the position clamps to
		// 1904 and the width to 16.
		Crop.Position.X = std::clamp(ViewportPosition.X, 0, (std::max)(BackBufferSize.X - MinCropSize, 0));
		Crop.Position.Y = std::clamp(ViewportPosition.Y, 0, (std::max)(BackBufferSize.Y - MinCropSize, 0));
		Crop.Size.X = (std::min)(ViewportSize.X, BackBufferSize.X - Crop.Position.X);
		Crop.Size.Y = (std::min)(ViewportSize.Y, BackBufferSize.Y - Crop.Position.Y);
		// NDI video is 4:2:2: an odd width or height would be cut by the runtime anyway.
		Crop.Size.X &= ~1;
		Crop.Size.Y &= ~1;
		if (Crop.Size.X < MinCropSize || Crop.Size.Y < MinCropSize)
		{
			return std::nullopt;
		}
		return Crop;
	}
}

#pragma once

#include "Core/Math/IntPoint.h"

#include <optional>

namespace Orvix
{
	// The part of a back buffer one copy takes, pixels.
	struct FCaptureRect
	{
		FIntPoint Position;
		FIntPoint Size;
	};

	// The viewport's part of a back buffer of BackBufferSize. A viewport below 16 x 16 means not
	// measured: the whole back buffer. Any viewport value, however stale or out of range, gives a
	// rectangle inside the back buffer; none when it would be below 16 x 16. Width and height are
	// rounded down to even, as NDI's 4:2:2 video needs.
	std::optional<FCaptureRect> ComputeCaptureCrop(FIntPoint BackBufferSize, FIntPoint ViewportPosition, FIntPoint ViewportSize);
}

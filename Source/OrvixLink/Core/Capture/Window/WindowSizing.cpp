/*
 * Decides whether to resize the Play window and by how much, from one measurement of its viewport.
 */
#include "Core/Capture/Window/WindowSizing.h"

namespace Orvix
{
	namespace
	{
		constexpr double NarrowViewportShare = 0.8;
	}

	bool ShouldSizeWindow(const FWindowSizing& Sizing)
	{
		return Sizing.Requested.X > 0 && Sizing.Measured != Sizing.Requested && Sizing.Attempts < MaxWindowResizeAttempts;
	}

	std::optional<FVector2D> ComputeResizedClientSize(const FWindowSizing& Sizing, FVector2D ClientSize)
	{
		// A 1000-wide client area with a 700-wide viewport gives 800 > 700, so no size is
		// returned.
		if (ClientSize.X * NarrowViewportShare > Sizing.MeasuredWidth)
		{
			return std::nullopt;
		}
		// Adds the shortfall: client 1000x600, viewport 900x500 and requested 1280x720 give
		// 1380x820.
		return FVector2D(ClientSize.X + static_cast<float>(Sizing.Requested.X - Sizing.Measured.X),
			ClientSize.Y + static_cast<float>(Sizing.Requested.Y - Sizing.Measured.Y));
	}
}

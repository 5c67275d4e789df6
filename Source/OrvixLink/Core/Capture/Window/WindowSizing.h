#pragma once

#include "Core/Math/IntPoint.h"
#include "Core/Math/Vector2D.h"

#include <cstdint>
#include <optional>

namespace Orvix
{
	// What the window tick knows when it decides whether to size the Play window.
	struct FWindowSizing
	{
		FIntPoint Measured; // the viewport, rounded pixels
		double MeasuredWidth = 0.0; // the viewport's unrounded width
		FIntPoint Requested; // (0, 0): never size
		int32_t Attempts = 0; // resizes tried in this run
	};

	constexpr int32_t MaxWindowResizeAttempts = 6;

	// A size was asked for, the viewport does not have it yet and the run has attempts left.
	// The window's own state (maximised, full screen) is checked apart from this.
	bool ShouldSizeWindow(const FWindowSizing& Sizing);

	// The client size that gives the viewport the requested size, from the window's ClientSize;
	// none when the viewport is narrower than 80 % of the client area (it shares the window with
	// other panels, so sizing cannot reach the picture size and the run stops trying).
	std::optional<FVector2D> ComputeResizedClientSize(const FWindowSizing& Sizing, FVector2D ClientSize);
}

#include "Host/Render/HostWindow.h"

#include <algorithm>
#include <cmath>

namespace Orvix::Host
{
	FVector2D FHostWindow::GetClientSizeInScreen() const
	{
		return FVector2D(Shape.ClientSize.X, Shape.ClientSize.Y);
	}

	void FHostWindow::Resize(FVector2D NewClientSize)
	{
		++ResizeCalls;
		// A window is at least one pixel: a size below that is a request the system would clamp.
		PendingClientSize = FIntPoint((std::max)(1, static_cast<int32_t>(std::lround(NewClientSize.X))),
			(std::max)(1, static_cast<int32_t>(std::lround(NewClientSize.Y))));
	}

	void FHostWindow::ApplyPendingResize()
	{
		if (PendingClientSize)
		{
			Shape.ClientSize = *PendingClientSize;
			PendingClientSize.reset();
		}
	}

	FIntPoint FHostWindow::GetViewportSize() const
	{
		return FIntPoint((std::max)(0, Shape.ClientSize.X - Shape.ViewportOffset.X - Shape.ViewportMargin.X),
			(std::max)(0, Shape.ClientSize.Y - Shape.ViewportOffset.Y - Shape.ViewportMargin.Y));
	}

	FOrvixWidgetGeometry FHostWindow::ComputeViewportGeometry() const
	{
		const FIntPoint Size = GetViewportSize();
		FOrvixWidgetGeometry Geometry;
		Geometry.AbsolutePosition = FVector2D(Shape.Position.X + Shape.ViewportOffset.X, Shape.Position.Y + Shape.ViewportOffset.Y);
		Geometry.AbsoluteSize = FVector2D(Size.X, Size.Y);
		return Geometry;
	}
}

#include "Host/Render/HostWindow.h"

#include "Core/Platform/Log.h"
#include "Core/Platform/StringFormat.h"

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
		// Compared as doubles: a request can be far beyond what an int holds.
		if (!(NewClientSize.X <= MaxClientSide && NewClientSize.Y <= MaxClientSide))
		{
			// Said once per size: the picture output asks again a few times.
			if (LastRefusedSize && *LastRefusedSize == NewClientSize)
			{
				return;
			}
			LastRefusedSize = NewClientSize;
			OrvixLog(LogOrvixLink, ELogVerbosity::Warning,
				Printf("The Play window cannot be %.0f x %.0f pixels (at most %d on a side): it stays %d x %d", NewClientSize.X,
					NewClientSize.Y, MaxClientSide, Shape.ClientSize.X, Shape.ClientSize.Y));
			return;
		}
		// A window is at least one pixel: a size below that is a request the system would clamp.
		PendingClientSize = FIntPoint(static_cast<int32_t>(std::lround((std::max)(NewClientSize.X, 1.0))),
			static_cast<int32_t>(std::lround((std::max)(NewClientSize.Y, 1.0))));
	}

	void FHostWindow::LayOut()
	{
		ApplyPendingResize();
		LaidOutViewport = ComputeViewportGeometry();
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

#include "Core/Capture/Window/PlayWindowSizer.h"

#include "Core/Capture/Window/PlayWindow.h"
#include "Core/Capture/Window/WindowSizing.h"

#include <cmath>

namespace Orvix
{
	namespace
	{
		constexpr int32_t MinMeasuredSize = 16;

		int32_t RoundToInt(double Value)
		{
			return static_cast<int32_t>(std::floor(Value + 0.5));
		}
	}

	void FOrvixPlayWindowSizer::Start_GameThread(const std::shared_ptr<IOrvixPlayWindow>& InWindow, FIntPoint InSize)
	{
		Window = InWindow;
		const bool bResizeWanted = InSize.X >= MinMeasuredSize && InSize.Y >= MinMeasuredSize;
		// NDI video is 4:2:2, so an odd size would lose a column or row on the way: asked-for sizes
		// are rounded down to even, as every sent crop is.
		RequestedSize = bResizeWanted ? FIntPoint(InSize.X & ~1, InSize.Y & ~1) : FIntPoint(0, 0);
		ResizeAttempts = 0;
	}

	void FOrvixPlayWindowSizer::Stop_GameThread()
	{
		Window.reset();
	}

	std::optional<FCaptureRect> FOrvixPlayWindowSizer::Tick_GameThread()
	{
		const std::shared_ptr<IOrvixPlayWindow> Pinned = Window.lock();
		const std::optional<FOrvixWidgetGeometry> Geometry =
			Pinned != nullptr && Pinned->IsValid() ? Pinned->GetViewportGeometry() : std::nullopt;
		// A vanished widget or window leaves no crop behind: the whole back buffer goes out.
		if (!Geometry)
		{
			return FCaptureRect();
		}

		const FVector2D WindowPosition = Pinned->GetPositionInScreen();
		const int32_t Width = RoundToInt(Geometry->AbsoluteSize.X);
		const int32_t Height = RoundToInt(Geometry->AbsoluteSize.Y);
		if (Width < MinMeasuredSize || Height < MinMeasuredSize)
		{
			return std::nullopt;
		}
		const FCaptureRect Viewport{FIntPoint(RoundToInt(Geometry->AbsolutePosition.X - WindowPosition.X),
										RoundToInt(Geometry->AbsolutePosition.Y - WindowPosition.Y)),
			FIntPoint(Width, Height)};

		FWindowSizing Sizing;
		Sizing.Measured = Viewport.Size;
		Sizing.MeasuredWidth = Geometry->AbsoluteSize.X;
		Sizing.Requested = RequestedSize;
		Sizing.Attempts = ResizeAttempts;
		if (ShouldSizeWindow(Sizing) && !Pinned->IsWindowMaximized() && Pinned->GetWindowMode() == EWindowMode::Windowed)
		{
			if (const std::optional<FVector2D> ClientSize = ComputeResizedClientSize(Sizing, Pinned->GetClientSizeInScreen()))
			{
				++ResizeAttempts;
				Pinned->Resize(*ClientSize);
			}
			else
			{
				ResizeAttempts = MaxWindowResizeAttempts;
			}
		}
		return Viewport;
	}
}

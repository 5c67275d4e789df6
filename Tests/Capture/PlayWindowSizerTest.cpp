// The window tick on its own: what it measures of the Play window's viewport, and when it sizes
// the window. Run through the picture output, the same rules show in the capture tests.
#include "CaptureFixture.h"

#include "Core/Capture/Window/PlayWindowSizer.h"

#include <gtest/gtest.h>

#include <optional>

namespace Orvix::Test
{
	namespace
	{
		// Only the absolute screen position and size are set; the sizer takes the viewport offset
		// as this position minus the window's own position.
		FOrvixWidgetGeometry GeometryAt(double X, double Y, double Width, double Height)
		{
			FOrvixWidgetGeometry Geometry;
			Geometry.AbsolutePosition = FVector2D(X, Y);
			Geometry.AbsoluteSize = FVector2D(Width, Height);
			return Geometry;
		}
	}

	TEST(PlayWindowSizerTest, MeasuresTheViewportInBackBufferPixels)
	{
		// The default window shape's position is taken as the window's corner, and the case
		// geometries are placed relative to it.
		const FVector2D WindowAt = Host::FHostWindowShape().Position;
		// With no geometry the result is an empty rect, read as the whole back buffer. Halves
		// round up: 20.5 becomes 21, 0.4 becomes 0, 1280.5 becomes 1281 and 721.5 becomes 722. A
		// width under 16 (15.4) yields nullopt, meaning the previous measure is kept.
		const struct
		{
			const char* Name;
			std::optional<FOrvixWidgetGeometry> Geometry;
			std::optional<FCaptureRect> Expected;
		} Cases[] = {
			{"NoViewportMeansTheWholeBackBuffer", std::nullopt, FCaptureRect()},
			{"OffsetFromTheWindowsCorner", GeometryAt(WindowAt.X + 40, WindowAt.Y + 30, 1240, 690),
				FCaptureRect{FIntPoint(40, 30), FIntPoint(1240, 690)}},
			{"HalvesRoundUp", GeometryAt(WindowAt.X + 20.5, WindowAt.Y + 0.4, 1280.5, 721.5),
				FCaptureRect{FIntPoint(21, 0), FIntPoint(1281, 722)}},
			{"BelowSixteenKeepsTheLastMeasure", GeometryAt(WindowAt.X, WindowAt.Y, 15.4, 720), std::nullopt},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			const auto Window = std::make_shared<FViewportOverride>(std::make_shared<Host::FHostWindow>(), Case.Geometry);
			FOrvixPlayWindowSizer Sizer;
			// A requested size of (0, 0) asks for no resize, so only the measuring is tested here.
			Sizer.Start_GameThread(Window, FIntPoint(0, 0));
			const std::optional<FCaptureRect> Measured = Sizer.Tick_GameThread();
			ASSERT_EQ(Measured.has_value(), Case.Expected.has_value());
			if (Measured)
			{
				EXPECT_EQ(Measured->Position, Case.Expected->Position);
				EXPECT_EQ(Measured->Size, Case.Expected->Size);
			}
		}
	}

	TEST(PlayWindowSizerTest, SizesToTheEvenRequestedSizeAndStopsWithTheRun)
	{
		const auto Window = std::make_shared<Host::FHostWindow>();
		Window->LayOut();
		FOrvixPlayWindowSizer Sizer;
		// 1921x1081 is brought down to the even 1920x1080 in a single Resize call. The second
		// LayOut is what makes that resize show in the shape.
		Sizer.Start_GameThread(Window, FIntPoint(1921, 1081));
		Sizer.Tick_GameThread();
		Window->LayOut();
		EXPECT_EQ(Window->GetShape().ClientSize, FIntPoint(1920, 1080)) << "4:2:2 video: sizes are even";
		EXPECT_EQ(Window->GetResizeCalls(), 1);

		Sizer.Stop_GameThread();
		Window->EditShape().ClientSize = FIntPoint(1280, 720);
		Window->LayOut();
		// Once the run has stopped, a tick still returns a rect, but with zero size, and it
		// resizes nothing.
		const std::optional<FCaptureRect> Measured = Sizer.Tick_GameThread();
		ASSERT_TRUE(Measured.has_value());
		EXPECT_EQ(Measured->Size, FIntPoint(0, 0)) << "a stopped run measures nothing";
		EXPECT_EQ(Window->GetResizeCalls(), 1);
	}
}

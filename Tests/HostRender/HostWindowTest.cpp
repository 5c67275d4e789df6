/*
 * Checks FHostWindow's resize limits. A request beyond 16384 pixels on either side, too large for
 * an int, or NaN is refused with one warning, and the window keeps 1280 x 720. Sizes below one
 * pixel clamp to 1 x 1 without a warning. The warning names the size asked for, the limit and the
 * size kept.
 */
#include "Host/Render/HostWindow.h"

#include "Core/Platform/CapturingLogSink.h"

#include <gtest/gtest.h>

#include <limits>

namespace Orvix::Host
{
	TEST(HostWindowTest, ResizeBeyondTheLargestViewportIsRefused)
	{
		const struct
		{
			const char* Name;
			FVector2D Requested;
			FIntPoint Expected;
			bool bWarned;
		} Cases[] = {
			{"UsualSizeIsTaken", {1920, 1080}, {1920, 1080}, false},
			{"LargestSideIsTaken", {16384, 16384}, {16384, 16384}, false},
			{"OnePixelWiderIsRefused", {16385, 1080}, {1280, 720}, true},
			{"OnePixelHigherIsRefused", {1920, 16385}, {1280, 720}, true},
			{"StoredThirtyThousandIsRefused", {30000, 20000}, {1280, 720}, true},
			{"BeyondAnIntIsRefused", {1e12, 1e12}, {1280, 720}, true},
			{"NotANumberIsRefused", {std::numeric_limits<double>::quiet_NaN(), 720}, {1280, 720}, true},
			{"BelowOnePixelIsOnePixel", {-1e12, 0.2}, {1, 1}, false},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			FCapturingLogSink Log;
			FHostWindow Window;
			Window.Resize(Case.Requested);
			// The shape is read only after ApplyPendingResize, and GetResizeCalls stays 1 even
			// when the request is refused.
			Window.ApplyPendingResize();
			EXPECT_EQ(Window.GetShape().ClientSize, Case.Expected);
			EXPECT_EQ(Window.GetResizeCalls(), 1);
			EXPECT_EQ(Log.GetLines().size(), Case.bWarned ? 1u : 0u);
		}
	}

	TEST(HostWindowTest, RefusalSaysWhatWasAskedAndWhatStays)
	{
		FCapturingLogSink Log;
		FHostWindow Window;
		// The warning is logged by Resize itself, with no ApplyPendingResize called.
		Window.Resize(FVector2D(30000, 20000));
		EXPECT_EQ(Log.GetLines(),
			std::vector<std::string>{"LogOrvixLink: Warning: The Play window cannot be 30000 x 20000 pixels (at "
									 "most 16384 on a side): it stays 1280 x 720"});
	}
}

/*
 * Tests the two window-sizing decisions: whether to resize the Play window at all, and which
 * client size to ask for so the measured viewport reaches the requested size.
 */
#include "Core/Capture/Window/WindowSizing.h"

#include <gtest/gtest.h>

namespace Orvix
{
	namespace
	{
		FWindowSizing Sizing(FIntPoint Measured, FIntPoint Requested, int32_t Attempts = 0)
		{
			FWindowSizing Result;
			Result.Measured = Measured;
			// MeasuredWidth mirrors Measured.X by default, so only the cases that override it test
			// the unrounded width.
			Result.MeasuredWidth = Measured.X;
			Result.Requested = Requested;
			Result.Attempts = Attempts;
			return Result;
		}
	}

	TEST(WindowSizingTest, SizesOnlyWhileARequestedSizeIsNotReachedAndAttemptsAreLeft)
	{
		const struct
		{
			const char* Name;
			FWindowSizing Input;
			bool bSize;
		} Cases[] = {
			{"ViewportSmallerThanRequested", Sizing({1600, 900}, {1920, 1080}), true},
			{"OnlyTheHeightDiffers", Sizing({1920, 900}, {1920, 1080}), true},
			{"ReachedSizeIsLeftAlone", Sizing({1920, 1080}, {1920, 1080}), false},
			{"NothingRequested", Sizing({1600, 900}, {0, 0}), false},
			{"FifthAttemptIsAllowed", Sizing({1600, 900}, {1920, 1080}, 5), true},
			{"SixAttemptsEndTheRun", Sizing({1600, 900}, {1920, 1080}, 6), false},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			// A resize is asked for while the measure has not reached a non-zero requested size
			// and at most five attempts have been made; with six made, sizing stops.
			EXPECT_EQ(ShouldSizeWindow(Case.Input), Case.bSize);
		}
	}

	TEST(WindowSizingTest, NewClientSizeAddsTheMissingPixelsOrGivesUpOnANarrowViewport)
	{
		const struct
		{
			const char* Name;
			FWindowSizing Input;
			double MeasuredWidth;
			FVector2D ClientSize;
			std::optional<FVector2D> Expected;
		} Cases[] = {
			{"ViewportFillsTheClient", Sizing({1600, 900}, {1920, 1080}), 1600.0, {1600, 900}, FVector2D(1920, 1080)},
			{"BordersAroundTheViewportStay", Sizing({1560, 870}, {1920, 1080}), 1560.0, {1600, 900}, FVector2D(1960, 1110)},
			{"LargerViewportShrinks", Sizing({2000, 1200}, {1920, 1080}), 2000.0, {2000, 1200}, FVector2D(1920, 1080)},
			{"ViewportAtEightyPercentIsSized", Sizing({1280, 900}, {1920, 1080}), 1280.0, {1600, 900}, FVector2D(2240, 1080)},
			{"ViewportBelowEightyPercentGivesUp", Sizing({1000, 900}, {1920, 1080}), 1000.0, {1600, 900}, std::nullopt},
			{"UnroundedWidthDecides", Sizing({1280, 900}, {1920, 1080}), 1279.9, {1600, 900}, std::nullopt},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			FWindowSizing Input = Case.Input;
			Input.MeasuredWidth = Case.MeasuredWidth;
			// The new client size is the client size plus (requested − measured), so borders stay:
			// 1600 + (1920 − 1560) = 1960 and 900 + (1080 − 870) = 1110. It gives up when the
			// unrounded measured width is under 80% of the client width: 1280 / 1600 is exactly
			// 0.8 and gives 2240, while 1279.9 and 1000 give nullopt.
			EXPECT_EQ(ComputeResizedClientSize(Input, Case.ClientSize), Case.Expected);
		}
	}
}

/*
 * Checks ComputeCaptureCrop against a table of viewports on a 1280×720 back buffer. A side below
 * 16 counts as not measured and takes the whole buffer; a negative position starts at zero; a
 * position near an edge is pulled in so 16 pixels remain; a size is cut to the buffer and rounded
 * down to even. A back buffer below 16 on either side gives no crop at all.
 */
#include "Core/Capture/Render/CaptureCrop.h"

#include <gtest/gtest.h>

namespace Orvix
{
	TEST(CaptureCropTest, ViewportValuesGiveARectangleInsideTheBackBuffer)
	{
		const FIntPoint BackBuffer(1280, 720);
		const struct
		{
			const char* Name;
			FIntPoint Position, Size;
			bool bCaptured;
			FIntPoint ExpectedPosition, ExpectedSize;
		} Cases[] = {
			{"InsideIsTakenAsIs", {40, 30}, {1240, 690}, true, {40, 30}, {1240, 690}},
			{"NeverMeasuredTakesTheWholeBuffer", {40, 30}, {0, 0}, true, {0, 0}, {1280, 720}},
			{"WidthFifteenIsNotMeasured", {40, 30}, {15, 690}, true, {0, 0}, {1280, 720}},
			{"HeightFifteenIsNotMeasured", {40, 30}, {1240, 15}, true, {0, 0}, {1280, 720}},
			{"SixteenIsMeasured", {40, 30}, {16, 16}, true, {40, 30}, {16, 16}},
			{"LeftOfTheWindowStartsAtZero", {-5, 0}, {300, 200}, true, {0, 0}, {300, 200}},
			{"AboveTheWindowStartsAtZero", {0, -9}, {300, 200}, true, {0, 0}, {300, 200}},
			{"NearTheRightEdgeKeepsSixteen", {1270, 10}, {300, 200}, true, {1264, 10}, {16, 200}},
			{"BelowTheBottomKeepsSixteen", {10, 719}, {300, 200}, true, {10, 704}, {300, 16}},
			{"FarOutsideKeepsSixteen", {100000, 100000}, {300, 200}, true, {1264, 704}, {16, 16}},
			{"LargerThanTheBackBufferIsCut", {0, 0}, {4000, 4000}, true, {0, 0}, {1280, 720}},
			// NDI video is 4:2:2: odd sides are rounded down to even.
			{"OddSizeIsSentEven", {40, 30}, {1001, 563}, true, {40, 30}, {1000, 562}},
			{"SeventeenLeftAtTheEdgeIsSentSixteen", {1263, 703}, {300, 200}, true, {1263, 703}, {16, 16}},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			const std::optional<FCaptureRect> Crop = ComputeCaptureCrop(BackBuffer, Case.Position, Case.Size);
			// ASSERT stops the case before Crop is dereferenced when it holds no value.
			ASSERT_EQ(Crop.has_value(), Case.bCaptured);
			EXPECT_EQ(Crop->Position, Case.ExpectedPosition);
			EXPECT_EQ(Crop->Size, Case.ExpectedSize);
		}
	}

	TEST(CaptureCropTest, BackBufferBelowSixteenIsNotCaptured)
	{
		const struct
		{
			const char* Name;
			FIntPoint BackBuffer;
			bool bCaptured;
		} Cases[] = {
			{"Sixteen", {16, 16}, true},
			{"NarrowerThanSixteen", {15, 720}, false},
			{"LowerThanSixteen", {1280, 15}, false},
			{"Empty", {0, 0}, false},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			// Whether the viewport is unmeasured or measured, a back buffer below 16 is refused.
			EXPECT_EQ(ComputeCaptureCrop(Case.BackBuffer, FIntPoint(0, 0), FIntPoint(0, 0)).has_value(), Case.bCaptured);
			EXPECT_EQ(ComputeCaptureCrop(Case.BackBuffer, FIntPoint(3, 3), FIntPoint(300, 300)).has_value(), Case.bCaptured);
		}
	}
}

/*
 * Tests FindCopyInStaging, which returns the byte offset of a copied rectangle inside a readback
 * staging buffer, or nullopt when that buffer cannot hold the rectangle.
 */
#include "Core/Capture/Render/ReadbackStaging.h"

#include <gtest/gtest.h>

#include <optional>

namespace Orvix::Test
{
	TEST(ReadbackStagingTest, FindsTheCopyOrRefusesAStagingThatCannotHoldIt)
	{
		const FCaptureRect Copy{FIntPoint(40, 30), FIntPoint(100, 50)};
		const struct
		{
			const char* Name;
			EReadbackStaging Layout;
			int32_t RowPitchInPixels;
			int32_t Rows;
			std::optional<size_t> Offset;
		} Cases[] = {
			{"CopySizedStartsAtTheFirstRow", EReadbackStaging::CopySized, 128, 50, 0},
			{"CopySizedPitchEqualToTheWidth", EReadbackStaging::CopySized, 100, 50, 0},
			{"CopySizedPitchOnePixelShort", EReadbackStaging::CopySized, 99, 50, std::nullopt},
			{"CopySizedOneRowShort", EReadbackStaging::CopySized, 128, 49, std::nullopt},
			{"SourceSizedAtTheCropsCorner", EReadbackStaging::SourceSized, 192, 80, (30u * 192u + 40u) * 4u},
			{"SourceSizedTooNarrowForTheCorner", EReadbackStaging::SourceSized, 139, 80, std::nullopt},
			{"SourceSizedTooFewRowsForTheCorner", EReadbackStaging::SourceSized, 192, 79, std::nullopt},
			{"NegativePitchFromABrokenDriver", EReadbackStaging::CopySized, -64, 50, std::nullopt},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			// The copy is 100x50 at (40, 30). Copy-sized staging puts it at offset 0 and needs a
			// pitch of at least 100 and at least 50 rows. Source-sized staging needs a pitch of at
			// least 140 (40 + 100) and at least 80 rows (30 + 50), giving (30 × 192 + 40) × 4 =
			// 23,200. A negative pitch is always refused.
			EXPECT_EQ(FindCopyInStaging(Case.Layout, Copy, Case.RowPitchInPixels, Case.Rows), Case.Offset);
		}
	}
}

#include "Host/Talent/SyntheticTalentStream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace Orvix::Host
{
	namespace
	{
		// Generous: the machine may be loaded, and a frame is drawn in milliseconds.
		constexpr std::chrono::milliseconds FrameTimeout{10000};

		TEST(FSyntheticTalentStreamTest, HandsOverEveryFrameInOrderWhileTheLastOneStaysIntact)
		{
			const FSyntheticTalent Talent(320, 180, ETalentAlpha::Premultiplied);
			FSyntheticTalentStream Stream(Talent);
			std::vector<uint8_t> Previous;
			uint32_t PreviousNumber = 0;
			ASSERT_TRUE(Stream.Take(Previous, PreviousNumber, FrameTimeout));
			EXPECT_EQ(PreviousNumber, 0u);
			for (uint32_t Expected = 1; Expected < 30; ++Expected)
			{
				SCOPED_TRACE(Expected);
				const std::vector<uint8_t> Kept = Previous;
				std::vector<uint8_t> Frame;
				uint32_t Number = 0;
				ASSERT_TRUE(Stream.Take(Frame, Number, FrameTimeout));
				EXPECT_EQ(Number, Expected);
				ASSERT_EQ(Frame.size(), 320u * 180u * 4u);
				EXPECT_EQ(FSyntheticTalent::ReadFrameNumber(Frame.data(), 320, 180), Expected);
				// The frame taken before is the taker's until it hands the buffer back.
				EXPECT_EQ(Previous, Kept);
				std::swap(Previous, Frame);
			}
		}

		TEST(FSyntheticTalentStreamTest, EndsWhateverItsDrawingThreadIsDoing)
		{
			const FSyntheticTalent Talent(640, 360, ETalentAlpha::Straight);
			{
				// Just started: the first frame is being drawn.
				FSyntheticTalentStream Stream(Talent);
			}
			FSyntheticTalentStream Stream(Talent);
			std::vector<uint8_t> Frame;
			uint32_t Number = 0;
			ASSERT_TRUE(Stream.Take(Frame, Number, FrameTimeout));
			// The next frame is drawn and waits to be taken when the stream ends.
			ASSERT_TRUE(Stream.Take(Frame, Number, FrameTimeout));
		}
	}
}

#include "Host/Talent/SyntheticTalent.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Orvix::Host
{
	namespace
	{
		uint8_t AlphaAt(const std::vector<uint8_t>& Bgra, int32_t Width, int32_t X, int32_t Y)
		{
			return Bgra[(static_cast<size_t>(Y) * static_cast<size_t>(Width) + static_cast<size_t>(X)) * 4 + 3];
		}

		TEST(FSyntheticTalentTest, CarriesItsFrameNumber)
		{
			const FSyntheticTalent Talent(320, 180, true);
			std::vector<uint8_t> Bgra;
			for (const uint32_t Frame : {0u, 1u, 2u, 255u, 65537u, 0xDEADBEEFu})
			{
				SCOPED_TRACE(Frame);
				Talent.Render(Frame, Bgra);
				ASSERT_EQ(Bgra.size(), 320u * 180u * 4u);
				EXPECT_EQ(FSyntheticTalent::ReadFrameNumber(Bgra.data(), 320, 180), Frame);
			}
			// A narrow picture carries the low bits only.
			const FSyntheticTalent Narrow(16, 16, true);
			Narrow.Render(7, Bgra);
			EXPECT_EQ(FSyntheticTalent::CounterBits(16, 16), 2);
			EXPECT_EQ(FSyntheticTalent::ReadFrameNumber(Bgra.data(), 16, 16), 3u);
		}

		TEST(FSyntheticTalentTest, IsAFigureWithASoftEdgeOverTransparencyThatMoves)
		{
			const FSyntheticTalent Talent(640, 360, true);
			std::vector<uint8_t> First;
			std::vector<uint8_t> Later;
			Talent.Render(0, First);
			Talent.Render(30, Later);
			size_t Transparent = 0;
			size_t Soft = 0;
			size_t Opaque = 0;
			for (size_t Alpha = 3; Alpha < First.size(); Alpha += 4)
			{
				Transparent += First[Alpha] == 0;
				Soft += First[Alpha] > 0 && First[Alpha] < 255;
				Opaque += First[Alpha] == 255;
			}
			EXPECT_GT(Transparent, First.size() / 4 / 2);
			EXPECT_GT(Soft, 100u);
			EXPECT_GT(Opaque, 1000u);
			EXPECT_EQ(AlphaAt(First, 640, 639, 359), 0);
			EXPECT_NE(First, Later);
			// Straight alpha: a half-covered edge pixel keeps the figure's full colour.
			int EdgePixels = 0;
			for (size_t Pixel = 0; Pixel < First.size(); Pixel += 4)
			{
				if (First[Pixel + 3] > 0 && First[Pixel + 3] < 128)
				{
					++EdgePixels;
					EXPECT_GT(std::max({First[Pixel], First[Pixel + 1], First[Pixel + 2]}), 100);
				}
			}
			EXPECT_GT(EdgePixels, 0);
		}

		TEST(FSyntheticTalentTest, WithoutAlphaIsOpaqueOverBlack)
		{
			const FSyntheticTalent Talent(64, 64, false);
			std::vector<uint8_t> Bgra;
			Talent.Render(5, Bgra);
			for (size_t Alpha = 3; Alpha < Bgra.size(); Alpha += 4)
			{
				ASSERT_EQ(Bgra[Alpha], 255);
			}
			EXPECT_EQ(FSyntheticTalent::ReadFrameNumber(Bgra.data(), 64, 64), 5u);
		}
	}
}

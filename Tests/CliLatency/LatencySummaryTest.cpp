/*
 * Checks the pure helpers behind the latency report: the median, 95th percentile and worst from
 * SummariseLatencies, the JSON line from FormatLatencyJson, and MeasurePictureDifference between
 * two BGRA pictures.
 */
#include "Cli/Latency/LatencySummary.h"
#include "Cli/Latency/PictureDifference.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Orvix::Cli
{
	TEST(LatencySummaryTest, MedianNinetyFifthPercentileAndWorst)
	{
		std::vector<double> Twenty;
		for (int32_t Index = 20; Index >= 1; --Index)
		{
			Twenty.push_back(Index * 10.0); // 10 to 200, given out of order
		}
		// For Twenty, sorted 10 to 200, the median is the mean of the 10th and 11th values, (100 +
		// 110) / 2 = 105. The 95th percentile is the 19th value, 190. No samples give zeros rather
		// than failing.
		const struct
		{
			const char* Name;
			std::vector<double> Samples;
			double Median, Percentile95, Worst;
		} Cases[] = {
			{"NoSamples", {}, 0.0, 0.0, 0.0},
			{"One", {33.0}, 33.0, 33.0, 33.0},
			{"OddCountTakesTheMiddle", {30.0, 10.0, 20.0}, 20.0, 30.0, 30.0},
			{"EvenCountTakesTheMeanOfTheMiddleTwo", {40.0, 10.0, 30.0, 20.0}, 25.0, 40.0, 40.0},
			{"TwentyGiveTheNineteenthAsNinetyFifth", Twenty, 105.0, 190.0, 200.0},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			const FLatencySummary Summary = SummariseLatencies(Case.Samples);
			EXPECT_DOUBLE_EQ(Summary.MedianMs, Case.Median);
			EXPECT_DOUBLE_EQ(Summary.Percentile95Ms, Case.Percentile95);
			EXPECT_DOUBLE_EQ(Summary.WorstMs, Case.Worst);
		}
	}

	TEST(LatencySummaryTest, JsonHoldsASourceNameThatIsNotUtf8)
	{
		// median_frames 2.5 equals the 50 ms median times the last argument 50, divided by 1000.
		// The lone byte 0xE9 is not UTF-8 and comes back as U+FFFD.
		const std::string Line = FormatLatencyJson("127.0.0.1:40000", "(Cam\xE9ra)", {40.0, 60.0}, 50.0);
		const nlohmann::json Result = nlohmann::json::parse(Line);
		EXPECT_EQ(Result["source"], "(Cam\xEF\xBF\xBDra)");
		EXPECT_EQ(Result["median_ms"], 50.0);
		EXPECT_EQ(Result["median_frames"], 2.5);
		EXPECT_EQ(Result["samples_ms"].size(), 2u);
	}

	TEST(PictureDifferenceTest, MeanColourDifferenceOverTheGrid)
	{
		// Filled writes one B, G, R, A group per pixel, so Bgra holds 4 × X × Y bytes.
		const auto Filled = [](FIntPoint Size, uint8_t Blue, uint8_t Green, uint8_t Red, uint8_t Alpha) {
			FPicture Picture;
			Picture.Size = Size;
			for (int32_t Pixel = 0; Pixel < Size.X * Size.Y; ++Pixel)
			{
				Picture.Bgra.insert(Picture.Bgra.end(), {Blue, Green, Red, Alpha});
			}
			return Picture;
		};
		const FPicture Grey = Filled({64, 32}, 100, 100, 100, 255);
		const struct
		{
			const char* Name;
			FPicture Other;
			double Expected;
		} Cases[] = {
			{"SamePicture", Grey, 0.0},
			{"AlphaIsLeftOut", Filled({64, 32}, 100, 100, 100, 0), 0.0},
			{"EveryChannelDarker", Filled({64, 32}, 90, 90, 90, 255), 10.0},
			{"OneChannelMuchBrighter", Filled({64, 32}, 100, 100, 160, 255), 20.0},
			{"OtherSizeDiffersCompletely", Filled({32, 64}, 100, 100, 100, 255), 255.0},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			EXPECT_DOUBLE_EQ(MeasurePictureDifference(Grey, Case.Other), Case.Expected);
		}
	}
}

// What the sender adds for crews: who takes the picture and whether it is on air, the product
// it names, the frame's timecode and sizes NDI's 4:2:2 video carries whole.
#include "CaptureFixture.h"

#include "Core/Capture/TimecodeSource.h"
#include "Core/Platform/ManualTime.h"

#include <gtest/gtest.h>

#include <optional>

namespace Orvix::Test
{
	namespace
	{
		// The test sets the timecode this source answers directly; an empty optional stands for no
		// provider running, and the frames then fall back to a timecode the runtime synthesizes.
		class FFixedTimecode final : public IOrvixTimecodeSource
		{
		public:
			std::optional<FOrvixTimecode> GetTimecode() const override { return Timecode; }
			std::optional<FOrvixTimecode> Timecode;
		};
	}

	TEST_F(FCaptureTest, ReceiversAndTallyAreReadOnceASecondAfterASend)
	{
		// The manual clock moves only on Advance, so the first poll happens at 1000.0. Advancing
		// 0.99 stays inside the second, and the further 0.01 lands exactly one second later, which
		// already counts as due.
		FManualClock Clock(1000.0);
		FFakeNdiSend::SetReceivers(2, NDIlib_tally_t{true, false});
		StartOutput();
		// -1 is the value for not yet known.
		EXPECT_EQ(Output->GetReceiverCount(), -1) << "unknown before the runtime is asked";
		RunFrames(6);
		EXPECT_EQ(FFakeNdiSend::ReceiverPolls(), 1);
		EXPECT_EQ(Output->GetReceiverCount(), 2);
		EXPECT_TRUE(Output->IsOnProgram());
		EXPECT_FALSE(Output->IsOnPreview());

		// Changes in the fake stay hidden until the next poll reads them.
		FFakeNdiSend::SetReceivers(1, NDIlib_tally_t{false, true});
		Clock.Advance(0.99);
		RunFrames(6);
		EXPECT_EQ(FFakeNdiSend::ReceiverPolls(), 1) << "not again within the second";
		EXPECT_EQ(Output->GetReceiverCount(), 2);

		Clock.Advance(0.01);
		RunFrames(3);
		EXPECT_EQ(FFakeNdiSend::ReceiverPolls(), 2);
		EXPECT_EQ(Output->GetReceiverCount(), 1);
		EXPECT_FALSE(Output->IsOnProgram());
		EXPECT_TRUE(Output->IsOnPreview());
		// Every poll passes a zero timeout, so reading receivers never blocks a send.
		EXPECT_EQ(FFakeNdiSend::LongestPollTimeoutMs(), 0u) << "the sending thread never waits on the runtime";

		Output->Stop();
		EXPECT_EQ(Output->GetReceiverCount(), 1) << "the last run's figures stay after it";
		StartOutput();
		// A new Start clears the previous run's count back to -1 and its tally back to false.
		EXPECT_EQ(Output->GetReceiverCount(), -1);
		EXPECT_FALSE(Output->IsOnPreview());
	}

	TEST_F(FCaptureTest, TheSourceNamesTheProductToEveryReceiver)
	{
		StartOutput();
		const std::vector<std::string> Metadata = FFakeNdiSend::ConnectionMetadata();
		ASSERT_EQ(Metadata.size(), 1u);
		// rfind with position 0 is a starts-with test: the element must open as an ndi_product tag
		// and close itself with "/>".
		EXPECT_EQ(Metadata[0].rfind("<ndi_product long_name=\"OrvixLink\" ", 0), 0u) << Metadata[0];
		EXPECT_EQ(Metadata[0].substr(Metadata[0].size() - 2), "/>");
	}

	TEST_F(FCaptureTest, OddRequestedSizeIsSentEven)
	{
		PlayWindow.Window->EditShape().ClientSize = FIntPoint(1600, 900);
		// Both odd sides lose one pixel, 1001x563 becoming 1000x562, and the window and the sent
		// frames agree on that size.
		StartOutput(FIntPoint(1001, 563));
		RunFrames(10);
		const std::vector<FSentFrame> Frames = StopAndTakeFrames();
		EXPECT_EQ(PlayWindow.Window->GetShape().ClientSize, FIntPoint(1000, 562));
		ASSERT_FALSE(Frames.empty());
		EXPECT_EQ(Frames.back().Header.xres, 1000);
		EXPECT_EQ(Frames.back().Header.yres, 562);
	}

	TEST_F(FCaptureTest, FramesCarryTheEngineTimecodeWhenAProviderRuns)
	{
		FFixedTimecode Provider;
		FOrvixCaptureEngine Ports = ManualPorts();
		Ports.Timecode = &Provider;
		// The output is rebuilt with ports that carry the provider, because the ports are given at
		// construction.
		Output = std::make_unique<FOrvixNdiOutput>(Ports, FFakeNdiSend::Entries());

		StartOutput();
		RunFrames(6);
		std::vector<FSentFrame> Frames = FFakeNdiSend::TakeFrames();
		ASSERT_FALSE(Frames.empty());
		EXPECT_EQ(Frames.back().Header.timecode, Ndi::SendTimecodeSynthesize) << "no provider running: the runtime makes one";

		Provider.Timecode = FOrvixTimecode{1, 2, 3, 12, 25, 1};
		RunFrames(6);
		Frames = StopAndTakeFrames();
		ASSERT_FALSE(Frames.empty());
		// {1, 2, 3, 12, 25, 1} is 1 h 2 min 3 s = 3723 s at 10,000,000 units of 100 ns each, plus
		// frame 12 at 25 fps, where each frame is 400,000 units (40 ms).
		EXPECT_EQ(Frames.back().Header.timecode, (3723LL * 10'000'000) + 12 * 400'000);
	}

	TEST(TimecodeTest, ConvertsToHundredsOfNanosecondsAndRefusesWhatIsOutOfRange)
	{
		const struct
		{
			const char* Name;
			FOrvixTimecode Timecode;
			std::optional<int64_t> Expected;
		} Cases[] = {
			{"Midnight", {0, 0, 0, 0, 50, 1}, 0},
			{"LastFrameAt25", {23, 59, 59, 24, 25, 1}, 86399LL * 10'000'000 + 9'600'000},
			{"NtscFrame29", {0, 0, 1, 29, 30000, 1001}, 10'000'000 + 29LL * 10'000'000 * 1001 / 30000},
			{"NtscHasNoFrame30", {0, 0, 1, 30, 30000, 1001}, std::nullopt},
			{"FrameBeyondTheRate", {0, 0, 0, 25, 25, 1}, std::nullopt},
			{"NoRate", {0, 0, 0, 0, 0, 1}, std::nullopt},
			{"NegativeDenominator", {0, 0, 0, 0, 25, -1}, std::nullopt},
			{"Hour24", {24, 0, 0, 0, 25, 1}, std::nullopt},
			{"Minute60", {0, 60, 0, 0, 25, 1}, std::nullopt},
			{"NegativeFrame", {0, 0, 0, -1, 25, 1}, std::nullopt},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			// Frame 24 at 25 fps adds 24 × 400,000 = 9,600,000. At 30000/1001 frame 29 is 29 ×
			// 1001 / 30000 s, while frame 30 is refused. The numbers allowed are frames 0 up to
			// one below the rate, hours 0–23, minutes 0–59, a positive numerator and a positive
			// denominator.
			EXPECT_EQ(TimecodeTo100Ns(Case.Timecode), Case.Expected);
		}
	}
}

/*
 * Tests FOrvixNdiInput against FFakeNdiRuntime, with a manual clock for every time rule. The
 * receiver thread looks for a source whose name ends in the wanted parenthesised part, connects,
 * captures, and publishes packed frames. The test thread reads them through Fetch,
 * SecondsSinceFrame and GetStatus. The tests wait for the thread through the fake's counts or the
 * status text, each wait bounded by real time. The thread start can be injected, so tests also
 * cover a refused thread and its retry.
 */
#include "Core/Ndi/OrvixNdiInput.h"

#include "Core/Ndi/NdiReceiveRuntime.h"
#include "Core/Ndi/NdiRuntimeSearch.h"
#include "Core/Platform/ManualTime.h"
#include "Support/FakeNdiRuntime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <cstring>
#include <memory>
#include <thread>

namespace Orvix
{
	namespace
	{
		using Test::FFakeFrame;
		using Test::FFakeNdiRuntime;
		using Test::MakePatternFrame;
		using Test::PatternByte;
		using FCounts = FFakeNdiRuntime::FCounts;

		// Talent1 is the part a receiver is asked for, and Studio1 is a full listed name that
		// matches it.
		constexpr const char* Talent1 = "(Orvix Talent 1)";
		constexpr const char* Studio1 = "STUDIO-PC (Orvix Talent 1)";

		// Waits on real time for the receiver thread, bounded; time rules use the manual clock.
		bool WaitForStatus(const FOrvixNdiInput& Input, const std::string& Expected)
		{
			// A receiver thread that never reaches the status fails the test after 10 seconds
			// instead of hanging.
			const auto End = std::chrono::steady_clock::now() + std::chrono::seconds(10);
			while (Input.GetStatus() != Expected && std::chrono::steady_clock::now() < End)
			{
				std::this_thread::sleep_for(std::chrono::milliseconds(1));
			}
			return Input.GetStatus() == Expected;
		}

		class FOrvixNdiInputTest : public ::testing::Test
		{
		protected:
			// The clock is installed before, and outlives, every receiver a test makes.
			FManualClock Clock{1000.0};
			// The fake is declared after the clock, so it is destroyed first. Receivers made in a
			// test body are destroyed before both.
			FFakeNdiRuntime Fake;

			std::unique_ptr<FOrvixNdiInput> MakeConnected()
			{
				Fake.SetSources({Studio1});
				auto Input = std::make_unique<FOrvixNdiInput>(Talent1, Fake.Runtime());
				EXPECT_TRUE(WaitForStatus(*Input, std::string("Connected to ") + Studio1));
				return Input;
			}

			// Waits until the receiver thread has captured and handed back every queued frame.
			void WaitUntilFramesFreed(int Frames)
			{
				ASSERT_TRUE(Fake.WaitFor([Frames](const FCounts& Counts) { return Counts.VideoFramesFreed >= Frames; }));
			}

			// Waits for a few more captures: the thread has seen the clock's present value.
			void WaitForCaptures(int More = 3)
			{
				// The target is counted from the present number of captures, so at least three
				// more captures must happen after this call.
				const int Target = Fake.Counts().Captures + More;
				ASSERT_TRUE(Fake.WaitFor([Target](const FCounts& Counts) { return Counts.Captures >= Target; }));
			}
		};

		TEST_F(FOrvixNdiInputTest, ConnectsToTheFirstListedMatchWithTheReceiveSettings)
		{
			// The second entry matches although its case differs, and it comes before HOST-B. The
			// null name in between must be skipped without harm.
			Fake.SetSources({"HOST (Orvix Talent 2)", "HOST-A (orvix talent 1)", std::nullopt, "HOST-B (Orvix Talent 1)"});
			FOrvixNdiInput Input(Talent1, Fake.Runtime());
			ASSERT_TRUE(WaitForStatus(Input, "Connected to HOST-A (orvix talent 1)"));

			const NDIlib_recv_create_v3_t Settings = Fake.LastReceiveSettings();
			// The pointers are compared, not the strings: the receiver must be created with the
			// listed source's own name and address pointers.
			const NDIlib_source_t& Listed = Fake.ListedSources()[1];
			EXPECT_EQ(Settings.source_to_connect_to.p_ndi_name, Listed.p_ndi_name);
			EXPECT_EQ(Settings.source_to_connect_to.p_url_address, Listed.p_url_address);
			EXPECT_EQ(Settings.color_format, Ndi::ColorFormatBgrxBgra);
			EXPECT_EQ(Settings.bandwidth, Ndi::BandwidthHighest);
			EXPECT_FALSE(Settings.allow_video_fields);
			EXPECT_EQ(Fake.LastReceiveName(), "Orvix Link");
			EXPECT_EQ(Fake.Counts().ReceiversCreated, 1);
		}

		TEST_F(FOrvixNdiInputTest, FindsTheSourceAfterThousandsOfOthers)
		{
			std::vector<std::optional<std::string>> Names;
			// 3000 names that do not match come before the one that does.
			for (int Index = 0; Index < 3000; ++Index)
			{
				Names.push_back("OTHER (Source " + std::to_string(Index) + ")");
			}
			Names.push_back(std::string(Studio1));
			Fake.SetSources(Names);
			FOrvixNdiInput Input(Talent1, Fake.Runtime());
			EXPECT_TRUE(WaitForStatus(Input, std::string("Connected to ") + Studio1)) << Input.GetStatus();
			EXPECT_EQ(Fake.Counts().ReceiversCreated, 1);
		}

		TEST_F(FOrvixNdiInputTest, APassWaitsHalfASecondForSourcesBeforeListingThem)
		{
			// The waits are the runtime's own timeouts: the fake counts them and does not sleep them.
			Fake.SetSources({"STUDIO-PC (Orvix Talent 2)"});
			FOrvixNdiInput Input(Talent1, Fake.Runtime());
			ASSERT_TRUE(Fake.WaitFor([](const FCounts& Counts) { return Counts.SourceListings >= 3; }));
			const FCounts Counts = Fake.Counts();
			// The half-second wait comes before each listing. Every other wait is at most 100 ms,
			// so a stop is noticed within one slice.
			EXPECT_EQ(Counts.LongestWaitBeforeListingMilliseconds, 500u);
			EXPECT_EQ(Counts.LongestWaitMilliseconds, 100u) << "in slices a stop can cut";
		}

		TEST_F(FOrvixNdiInputTest, AFailedReceiverTriesNoOtherMatchInThatPass)
		{
			Fake.SetSources({"HOST-A (Orvix Talent 1)", "HOST-B (Orvix Talent 1)"});
			Fake.SetReceiverFails(true);
			FOrvixNdiInput Input(Talent1, Fake.Runtime());
			// Two attempts mean at least two passes have run with the receiver failing.
			ASSERT_TRUE(Fake.WaitFor([](const FCounts& Counts) { return Counts.ReceiverCreateAttempts >= 2; }));
			EXPECT_EQ(Input.GetStatus(), "Waiting for the NDI source (Orvix Talent 1)");
			const FCounts Counts = Fake.Counts();
			// One attempt per pass (a pass waits for sources at least once), always at the first match.
			EXPECT_LE(Counts.ReceiverCreateAttempts, Counts.SourceWaits);
			// Even after failing, each pass tries the first match again and never HOST-B.
			EXPECT_STREQ(Fake.LastReceiveSettings().source_to_connect_to.p_ndi_name, "HOST-A (Orvix Talent 1)");

			// Once receivers can be created again, the next pass connects to the first match.
			Fake.SetReceiverFails(false);
			EXPECT_TRUE(WaitForStatus(Input, "Connected to HOST-A (Orvix Talent 1)"));
		}

		struct FFrameCase
		{
			const char* Name;
			int Width;
			int Height;
			NDIlib_FourCC_video_type_e FourCC;
			int StrideExtra; // added to Width * 4
			bool bNullData;
			bool bPublished;
		};

		TEST_F(FOrvixNdiInputTest, PublishesUsableFramesPackedAndDropsTheRest)
		{
			// The cases cover the size limits of 16 to 7680 pixels wide and 16 to 4320 high, BGRA
			// and BGRX only, and strides of at least Width × 4. For StrideZero, 40 × 4 − 160 gives
			// 0.
			const FFrameCase Cases[] = {
				{"Smallest16x16Bgra", 16, 16, Ndi::FourCCBgra, 0, false, true},
				{"Width15", 15, 16, Ndi::FourCCBgra, 0, false, false},
				{"Height15", 16, 15, Ndi::FourCCBgra, 0, false, false},
				{"Width7681", 7681, 100, Ndi::FourCCBgra, 0, false, false},
				{"Height4321", 100, 4321, Ndi::FourCCBgra, 0, false, false},
				{"Widest7680", 7680, 16, Ndi::FourCCBgra, 0, false, true},
				{"Tallest4320", 16, 4320, Ndi::FourCCBgrx, 0, false, true},
				{"Uyvy", 64, 32, Ndi::FourCCUyvy, 0, false, false},
				{"Rgba", 64, 32, Ndi::FourCCRgba, 0, false, false},
				{"StridePadded64", 40, 20, Ndi::FourCCBgra, 64, false, true},
				{"StrideOneByteShort", 40, 20, Ndi::FourCCBgra, -1, false, false},
				{"StrideZero", 40, 20, Ndi::FourCCBgra, -160, false, false},
				{"NoData", 32, 32, Ndi::FourCCBgra, 0, true, false},
				{"BgrxGetsOpaqueAlpha", 33, 17, Ndi::FourCCBgrx, 12, false, true},
			};
			auto Input = MakeConnected();
			int Frames = 0;
			// A new seed for each case makes every frame's pattern different, so a stale frame
			// cannot pass.
			uint8_t Seed = 0;
			for (const FFrameCase& Case : Cases)
			{
				SCOPED_TRACE(Case.Name);
				++Seed;
				const int Stride = Case.Width * 4 + Case.StrideExtra;
				FFakeFrame Frame = MakePatternFrame(Case.Width, Case.Height, Case.FourCC, Stride, Seed);
				Frame.bNullData = Case.bNullData;
				Fake.PushFrame(std::move(Frame));
				// The count of freed frames grows by one per push, so the wait is for this case's
				// frame, whether it was published or dropped.
				WaitUntilFramesFreed(++Frames);

				// A sentinel of bytes {1, 2, 3} and a width of −1 show that Fetch left its outputs
				// alone for a dropped frame.
				const FOrvixFrameBytes Before = std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>{1, 2, 3});
				FOrvixFrameBytes Fetched = Before;
				int32_t Width = -1;
				int32_t Height = -1;
				ASSERT_EQ(Input->Fetch(Fetched, Width, Height), Case.bPublished);
				if (!Case.bPublished)
				{
					EXPECT_EQ(Fetched, Before);
					EXPECT_EQ(Width, -1);
					continue;
				}
				const std::vector<uint8_t>& Bytes = *Fetched;
				ASSERT_EQ(Width, Case.Width);
				ASSERT_EQ(Height, Case.Height);
				ASSERT_EQ(Bytes.size(), static_cast<size_t>(Case.Width) * static_cast<size_t>(Case.Height) * 4);
				int Wrong = 0;
				for (int Y = 0; Y < Case.Height; ++Y)
				{
					for (int X = 0; X < Case.Width; ++X)
					{
						for (int Channel = 0; Channel < 4; ++Channel)
						{
							const bool bOpaque = Channel == 3 && Case.FourCC == Ndi::FourCCBgrx;
							const uint8_t Expected = bOpaque ? uint8_t{255} : PatternByte(X, Y, Channel, Seed);
							Wrong += Bytes[(static_cast<size_t>(Y) * static_cast<size_t>(Case.Width) + static_cast<size_t>(X)) * 4 +
										 static_cast<size_t>(Channel)] != Expected;
						}
					}
				}
				EXPECT_EQ(Wrong, 0);
			}
			// Every free must be of a frame that capture handed out, and no case may cost a
			// reconnection.
			EXPECT_EQ(Fake.Counts().FreesOfUnknownFrames, 0);
			EXPECT_EQ(Fake.Counts().ReceiversCreated, 1);
		}

		TEST_F(FOrvixNdiInputTest, FetchHandsOverOnceAndThenLeavesTheOutputsAlone)
		{
			auto Input = MakeConnected();
			Fake.PushFrame(MakePatternFrame(16, 16, Ndi::FourCCBgra, 64, 9));
			WaitUntilFramesFreed(1);

			FOrvixFrameBytes First;
			int32_t Width = 0;
			int32_t Height = 0;
			// The first Fetch after a publish hands the frame over.
			ASSERT_TRUE(Input->Fetch(First, Width, Height));
			ASSERT_TRUE(First);
			EXPECT_EQ(First->size(), 16u * 16u * 4u);

			const FOrvixFrameBytes Untouched = std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>{7});
			FOrvixFrameBytes Second = Untouched;
			int32_t SecondWidth = 3;
			int32_t SecondHeight = 4;
			// A second Fetch with no new publish returns false and must not touch any of its three
			// outputs.
			EXPECT_FALSE(Input->Fetch(Second, SecondWidth, SecondHeight));
			EXPECT_EQ(Second, Untouched);
			EXPECT_EQ(SecondWidth, 3);
			EXPECT_EQ(SecondHeight, 4);
		}

		TEST_F(FOrvixNdiInputTest, AHeldFrameStaysIntactWhileNewFramesArrive)
		{
			auto Input = MakeConnected();
			Fake.PushFrame(MakePatternFrame(16, 16, Ndi::FourCCBgra, 64, 1));
			WaitUntilFramesFreed(1);
			FOrvixFrameBytes Held;
			int32_t Width = 0;
			int32_t Height = 0;
			ASSERT_TRUE(Input->Fetch(Held, Width, Height));
			// This copy is taken so that later writes into the held storage would show up.
			const std::vector<uint8_t> Copy = *Held;

			// More frames than the receiver keeps buffers: none may land in the one still held.
			for (int Frame = 2; Frame <= 8; ++Frame)
			{
				// The seeds are 20 to 80, so the latest frame is seed 80, which the check below
				// uses.
				Fake.PushFrame(MakePatternFrame(16, 16, Ndi::FourCCBgra, 64, static_cast<uint8_t>(Frame * 10)));
				WaitUntilFramesFreed(Frame);
			}
			EXPECT_EQ(*Held, Copy);
			FOrvixFrameBytes Latest;
			ASSERT_TRUE(Input->Fetch(Latest, Width, Height));
			EXPECT_EQ((*Latest)[0], PatternByte(0, 0, 0, 80));
			// The latest frame must not share storage with the one the caller still holds.
			EXPECT_NE(Latest->data(), Held->data());
		}

		TEST_F(FOrvixNdiInputTest, AFrameLetGoIsReusedForTheNextOneWithoutAllocating)
		{
			auto Input = MakeConnected();
			Fake.PushFrame(MakePatternFrame(32, 16, Ndi::FourCCBgrx, 128, 1));
			WaitUntilFramesFreed(1);
			FOrvixFrameBytes Frame;
			int32_t Width = 0;
			int32_t Height = 0;
			ASSERT_TRUE(Input->Fetch(Frame, Width, Height));
			const uint8_t* const FirstStorage = Frame->data();
			// Dropping the only outside reference lets the receiver reuse this buffer.
			Frame.reset();

			Fake.PushFrame(MakePatternFrame(32, 16, Ndi::FourCCBgrx, 128, 2));
			WaitUntilFramesFreed(2);
			ASSERT_TRUE(Input->Fetch(Frame, Width, Height));
			// Same size and format, so the same storage comes back, filled with seed 2.
			EXPECT_EQ(Frame->data(), FirstStorage);
			EXPECT_EQ((*Frame)[0], PatternByte(0, 0, 0, 2));
		}

		TEST_F(FOrvixNdiInputTest, SecondsSinceFrameCountsFromThePublish)
		{
			auto Input = MakeConnected();
			// Before any frame, the value is 1e9 seconds.
			EXPECT_EQ(Input->SecondsSinceFrame(), 1000000000.0);

			Fake.PushFrame(MakePatternFrame(16, 16, Ndi::FourCCBgra, 64));
			WaitUntilFramesFreed(1);
			// The manual clock has not moved since the publish, so the result is exactly 0.
			EXPECT_EQ(Input->SecondsSinceFrame(), 0.0);
			Clock.Advance(1.0);
			EXPECT_DOUBLE_EQ(Input->SecondsSinceFrame(), 1.0);
		}

		TEST_F(FOrvixNdiInputTest, ASilentConnectionIsDroppedAfterFourSecondsAndMadeAgain)
		{
			for (const bool bSendsUnusableFrames : {false, true})
			{
				SCOPED_TRACE(bSendsUnusableFrames ? "only unusable frames" : "silent");
				auto Input = MakeConnected();
				const FCounts Before = Fake.Counts();

				// At exactly 4 seconds the connection is kept. Unusable frames do not count as
				// signs of life.
				Clock.Advance(4.0);
				if (bSendsUnusableFrames)
				{
					Fake.PushFrame(MakePatternFrame(64, 16, Ndi::FourCCUyvy, 128));
				}
				// These captures show that the thread has seen the 4-second clock and still kept
				// the receiver.
				WaitForCaptures();
				EXPECT_EQ(Fake.Counts().ReceiversDestroyed, Before.ReceiversDestroyed);

				// At 4.01 seconds the receiver is destroyed and a new one is created once.
				Clock.Advance(0.01);
				if (bSendsUnusableFrames)
				{
					Fake.PushFrame(MakePatternFrame(64, 16, Ndi::FourCCUyvy, 128));
				}
				ASSERT_TRUE(Fake.WaitFor([&Before](const FCounts& Counts) {
					return Counts.ReceiversDestroyed == Before.ReceiversDestroyed + 1 &&
						Counts.ReceiversCreated == Before.ReceiversCreated + 1;
				}));
				EXPECT_EQ(Input->GetStatus(), std::string("Connected to ") + Studio1);
				// The finder lives on across lost connections.
				EXPECT_EQ(Fake.Counts().FindersCreated, Before.FindersCreated);
			}
		}

		TEST_F(FOrvixNdiInputTest, AGoodFrameKeepsTheConnectionAlive)
		{
			auto Input = MakeConnected();
			// Three seconds, then a good frame, then three more: only 3 seconds have passed since
			// the last frame, so nothing is dropped.
			Clock.Advance(3.0);
			Fake.PushFrame(MakePatternFrame(16, 16, Ndi::FourCCBgrx, 64));
			WaitUntilFramesFreed(1);
			Clock.Advance(3.0);
			WaitForCaptures();
			EXPECT_EQ(Fake.Counts().ReceiversDestroyed, 0);
		}

		TEST_F(FOrvixNdiInputTest, AnErrorFrameDropsTheReceiverAtOnce)
		{
			auto Input = MakeConnected();
			FFakeFrame Error;
			// An error frame carries no picture.
			Error.Type = Ndi::FrameTypeError;
			Fake.PushFrame(Error);
			ASSERT_TRUE(Fake.WaitFor([](const FCounts& Counts) { return Counts.ReceiversDestroyed == 1 && Counts.ReceiversCreated == 2; }));
			// No video frame is freed, because an error frame is not one.
			EXPECT_EQ(Fake.Counts().VideoFramesFreed, 0);
			// One finder throughout: only the receiver was made again.
			EXPECT_EQ(Fake.Counts().FindersCreated, 1);
			EXPECT_EQ(Input->GetStatus(), std::string("Connected to ") + Studio1);
		}

		// The runtime reconnects by itself and reports no frames meanwhile: its connection count
		// going to 0 says at once that the source is gone, where silence took 4 s.
		TEST_F(FOrvixNdiInputTest, ALostConnectionSendsTheReceiverBackToWaitingAtOnce)
		{
			// The fake reports zero connections while the receiver has not connected yet.
			Fake.SetConnections(0); // a receiver not yet connected is left to connect
			auto Input = MakeConnected();
			WaitForCaptures();
			EXPECT_EQ(Fake.Counts().ReceiversDestroyed, 0);

			Fake.SetConnections(1);
			WaitForCaptures();
			// The source is taken off the list, so the new search cannot reconnect and the status
			// must go back to waiting.
			Fake.SetSources({});
			Fake.SetConnections(0);
			ASSERT_TRUE(Fake.WaitFor([](const FCounts& Counts) { return Counts.ReceiversDestroyed == 1; }));
			EXPECT_TRUE(WaitForStatus(*Input, std::string("Waiting for the NDI source ") + Talent1)) << Input->GetStatus();
			EXPECT_EQ(Fake.Counts().FindersCreated, 1);
		}

		TEST_F(FOrvixNdiInputTest, WaitsForAMissingSourceUntilItAppears)
		{
			Fake.SetSources({"STUDIO-PC (Orvix Talent 2)"});
			FOrvixNdiInput Input(Talent1, Fake.Runtime());
			ASSERT_TRUE(WaitForStatus(Input, "Waiting for the NDI source (Orvix Talent 1)"));
			Fake.SetSources({"STUDIO-PC (Orvix Talent 2)", Studio1});
			EXPECT_TRUE(WaitForStatus(Input, std::string("Connected to ") + Studio1));
		}

		TEST_F(FOrvixNdiInputTest, RetriesTheFinderOneSecondLaterAndStopsPromptlyWhileWaitingToRetry)
		{
			// Every finder creation fails, so the thread must report it and retry on the clock.
			Fake.SetFinderFails(true);
			auto Input = std::make_unique<FOrvixNdiInput>(Talent1, Fake.Runtime());
			ASSERT_TRUE(WaitForStatus(*Input, "NDI could not look for sources"));
			ASSERT_EQ(Fake.Counts().FinderCreateFailures, 1);

			// The wait is on the core's clock: short of a second, no retry however long it runs.
			Clock.Advance(0.99);
			// Real time passes while the manual clock stays at 0.99 seconds, and the failure count
			// must stay at 1.
			std::this_thread::sleep_for(std::chrono::milliseconds(30));
			EXPECT_EQ(Fake.Counts().FinderCreateFailures, 1);
			Clock.Advance(0.01);
			ASSERT_TRUE(Fake.WaitFor([](const FCounts& Counts) { return Counts.FinderCreateFailures >= 2; }));

			// The thread is waiting again; with the clock standing still only a stop ends that wait.
			const auto Start = std::chrono::steady_clock::now();
			// The destructor must end the one-second wait at once, well under the wait's length.
			Input.reset();
			const double Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
			EXPECT_LT(Seconds, 1.0);
			EXPECT_EQ(Fake.Counts().FinderCreateFailures, 2);
			// No finder was ever created, so none may be destroyed.
			EXPECT_EQ(Fake.Counts().FindersDestroyed, 0);
		}

		TEST_F(FOrvixNdiInputTest, DestructionReturnsWithinTheStopBoundWhileSearchingOrConnected)
		{
			// With waits taken in full, the time a stop takes reflects how long the thread's NDI
			// waits are.
			Fake.SetWaitsInFull(true);
			for (const bool bConnected : {false, true})
			{
				SCOPED_TRACE(bConnected ? "connected, no frames" : "searching");
				Fake.SetSources({bConnected ? Studio1 : "STUDIO-PC (Orvix Talent 2)"});
				auto Input = std::make_unique<FOrvixNdiInput>(Talent1, Fake.Runtime());
				ASSERT_TRUE(WaitForStatus(
					*Input, bConnected ? std::string("Connected to ") + Studio1 : "Waiting for the NDI source (Orvix Talent 1)"));
				// While connected, two more captures show that the thread is inside its capture
				// waits.
				WaitForCaptures(bConnected ? 2 : 0);

				const auto Start = std::chrono::steady_clock::now();
				Input.reset();
				const double Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
				// Every NDI wait of the thread is bounded by the stated bound, so a stop waits for one.
				EXPECT_LE(Fake.Counts().LongestWaitMilliseconds, static_cast<uint32_t>(FOrvixNdiInput::StopBoundSeconds * 1000.0));
				// Generous for a loaded machine; the old whole-second and half-second waits are what it catches.
				EXPECT_LT(Seconds, 0.45);
			}
		}

		TEST_F(FOrvixNdiInputTest, AThreadTheSystemRefusesIsReportedAndStartedASecondLater)
		{
			// Only the first start is refused. Later starts go to the system thread.
			int Refusals = 1;
			const FThreadStart RefuseOnce = [&Refusals](FOrvixThread& Thread, std::function<void()> Body, std::string& OutError) {
				if (Refusals > 0)
				{
					--Refusals;
					OutError = "Resource temporarily unavailable";
					return false;
				}
				return StartSystemThread(Thread, std::move(Body), OutError);
			};
			Fake.SetSources({Studio1});
			FOrvixNdiInput Input(Talent1, Fake.Runtime(), RefuseOnce);
			const std::string Refused = "The NDI receiver could not start a thread (Resource temporarily unavailable): trying again";
			// The refusal shows in the status as soon as the constructor returns.
			EXPECT_EQ(Input.GetStatus(), Refused);

			FOrvixFrameBytes Bytes;
			int32_t Width = 0;
			int32_t Height = 0;
			// At 0.9 seconds, Fetch still finds no thread started and no finder created.
			Clock.Advance(0.9);
			EXPECT_FALSE(Input.Fetch(Bytes, Width, Height));
			EXPECT_EQ(Input.GetStatus(), Refused);
			EXPECT_EQ(Fake.Counts().FindersCreated, 0);

			// At a full second, this Fetch is followed by the thread starting and connecting.
			Clock.Advance(0.1);
			EXPECT_FALSE(Input.Fetch(Bytes, Width, Height));
			EXPECT_TRUE(WaitForStatus(Input, std::string("Connected to ") + Studio1));
		}

		TEST_F(FOrvixNdiInputTest, ARefusedThreadLeavesNothingToJoin)
		{
			// A refusal every time, so no thread ever exists.
			const FThreadStart Refuse = [](FOrvixThread&, std::function<void()>, std::string& OutError) {
				OutError = "no memory";
				return false;
			};
			auto Input = std::make_unique<FOrvixNdiInput>(Talent1, Fake.Runtime(), Refuse);
			EXPECT_EQ(Input->GetStatus(), "The NDI receiver could not start a thread (no memory): trying again");
			// Destroying the input with no thread started must return, and no finder is ever made.
			Input.reset();
			EXPECT_EQ(Fake.Counts().FindersCreated, 0);
		}

		TEST_F(FOrvixNdiInputTest, StopEndsTheThreadAndReleasesTheNdiObjects)
		{
			auto Input = MakeConnected();
			// Stop must end the thread and destroy its receiver and finder without waiting for
			// destruction.
			Input->Stop();
			ASSERT_TRUE(Fake.WaitFor([](const FCounts& Counts) { return Counts.ReceiversDestroyed == 1 && Counts.FindersDestroyed == 1; }));
			const int Captures = Fake.Counts().Captures;
			Input.reset();
			// No captures after the stop, and no second finder destroyed when the object is
			// destroyed.
			EXPECT_EQ(Fake.Counts().Captures, Captures);
			EXPECT_EQ(Fake.Counts().FindersDestroyed, 1);
		}

		TEST(FOrvixNdiInputRuntimeTest, AFailedRuntimeGivesEveryReceiverItsTextAndNoRetry)
		{
			// The load's own outcome when nothing was found; all nine entries stay null, so any NDI
			// call would crash the test.
			FNdiReceiveRuntime Missing;
			// An empty path leads to the runtime-not-found result.
			LoadNdiReceiveRuntime(Missing, "");
			ASSERT_EQ(Missing.Error, NdiRuntimeNotFoundText());
			FOrvixNdiInput First(Talent1, Missing);
			FOrvixNdiInput Second("(Orvix Talent 2)", Missing);
			// Both receivers show the load's error text.
			EXPECT_TRUE(WaitForStatus(First, NdiRuntimeNotFoundText()));
			EXPECT_TRUE(WaitForStatus(Second, NdiRuntimeNotFoundText()));
			FOrvixFrameBytes Bytes;
			int32_t Width = 0;
			int32_t Height = 0;
			EXPECT_FALSE(First.Fetch(Bytes, Width, Height));
			// Without a runtime, no frame is ever published and the 1e9 value stays.
			EXPECT_EQ(First.SecondsSinceFrame(), 1000000000.0);
		}

		TEST_F(FOrvixNdiInputTest, GameThreadFetchesWhileFramesArrive)
		{
			auto Input = MakeConnected();
			// The fake keeps pushing frames while this thread reads every accessor at the same
			// time.
			Fake.StartStreaming();
			FOrvixFrameBytes Bytes;
			int32_t Width = 0;
			int32_t Height = 0;
			int Fetched = 0;
			int Torn = 0;
			const auto End = std::chrono::steady_clock::now() + std::chrono::seconds(60);
			while (Fetched < 200 && std::chrono::steady_clock::now() < End)
			{
				(void)Input->SecondsSinceFrame();
				(void)Input->GetStatus();
				if (!Input->Fetch(Bytes, Width, Height))
				{
					// A game thread waits for its next frame: the receiver gets the core it may share.
					std::this_thread::sleep_for(std::chrono::microseconds(200));
					continue;
				}
				++Fetched;
				// Each streamed frame is one value throughout: a torn publish shows as a mix.
				const std::vector<uint8_t>& Frame = *Bytes;
				// The memcmp holds only if every pixel equals the first one. Frame[3] must also
				// equal Frame[0], so a frame that mixes two values counts as torn.
				Torn += std::memcmp(Frame.data(), Frame.data() + 4, Frame.size() - 4) != 0 || Frame[3] != Frame[0];
			}
			EXPECT_EQ(Fetched, 200);
			EXPECT_EQ(Torn, 0);
		}
	}
}

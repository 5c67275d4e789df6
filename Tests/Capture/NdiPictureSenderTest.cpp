// The send worker on its own, on fake NDI entries and a pool the test runs by hand: one send in
// flight, the figures of a run, the close.
#include "CaptureFixture.h"

#include "Core/Capture/Send/NdiPictureSender.h"

#include <gtest/gtest.h>

#include <thread>

namespace Orvix::Test
{
	namespace
	{
		class FNdiPictureSenderTest : public ::testing::Test
		{
		protected:
			void SetUp() override { FFakeNdiSend::Reset(); }

			void TearDown() override
			{
				FFakeNdiSend::SetGateOpen(true);
				Pool.RunAll();
				Sender.Close_GameThread();
			}

			bool Open(const std::string& Name = "Sender Test", int32_t Rate = 50)
			{
				std::string Error;
				return Sender.Open_GameThread(Name, Rate, Pool, Error);
			}

			static FOrvixPixelArray Picture(FIntPoint Size) { return FOrvixPixelArray(static_cast<size_t>(Size.X * Size.Y * 4), 7); }

			FManualThreadPool Pool;
			FOrvixNdiPictureSender Sender{FFakeNdiSend::Entries()};
		};
	}

	TEST_F(FNdiPictureSenderTest, OneSendInFlightUntilTheWorkerReturns)
	{
		ASSERT_TRUE(Open());
		EXPECT_FALSE(Sender.IsSending_RenderThread());
		Sender.Launch_RenderThread(Picture(FIntPoint(16, 16)), FIntPoint(16, 16), PF_B8G8R8A8, 1234);
		EXPECT_TRUE(Sender.IsSending_RenderThread());
		EXPECT_EQ(Sender.GetFramesSent(), 0);

		ASSERT_EQ(Pool.RunAll(), 1u);
		EXPECT_FALSE(Sender.IsSending_RenderThread());
		EXPECT_EQ(Sender.GetFramesSent(), 1);
		const std::vector<FSentFrame> Frames = FFakeNdiSend::TakeFrames();
		ASSERT_EQ(Frames.size(), 1u);
		EXPECT_EQ(Frames[0].Header.xres, 16);
		EXPECT_EQ(Frames[0].Header.timecode, 1234);
		EXPECT_EQ(Frames[0].Header.frame_rate_N, 50);
	}

	TEST_F(FNdiPictureSenderTest, OpenStartsTheFiguresAfreshAndCloseKeepsThem)
	{
		ASSERT_TRUE(Open());
		Sender.Launch_RenderThread(Picture(FIntPoint(16, 16)), FIntPoint(16, 16), PF_B8G8R8A8, 0);
		Pool.RunAll();
		Sender.Close_GameThread();
		EXPECT_FALSE(Sender.IsOpen());
		EXPECT_EQ(Sender.GetFramesSent(), 1);
		EXPECT_EQ(FFakeNdiSend::DestroyCount(), 1);

		Sender.Close_GameThread();
		EXPECT_EQ(FFakeNdiSend::DestroyCount(), 1) << "a closed sender closes nothing again";

		ASSERT_TRUE(Open("Again", 500));
		EXPECT_EQ(Sender.GetFramesSent(), 0);
		EXPECT_EQ(Sender.GetReceiverCount(), -1);
		EXPECT_EQ(Sender.GetFrameRate(), 120);
		EXPECT_EQ(Sender.GetSourceName(), "Again");
	}

	TEST_F(FNdiPictureSenderTest, FailedCreateSaysWhyAndStaysClosed)
	{
		FFakeNdiSend::SetFailCreate(true);
		std::string Error;
		EXPECT_FALSE(Sender.Open_GameThread("Refused", 50, Pool, Error));
		EXPECT_EQ(Error, "NDI could not create the source");
		EXPECT_FALSE(Sender.IsOpen());
	}

	TEST_F(FNdiPictureSenderTest, CloseWaitsForTheSendInFlight)
	{
		ASSERT_TRUE(Open());
		FFakeNdiSend::SetGateOpen(false);
		Sender.Launch_RenderThread(Picture(FIntPoint(16, 16)), FIntPoint(16, 16), PF_B8G8R8A8, 0);
		std::thread Worker([this] { Pool.RunAll(); });
		ASSERT_TRUE(FFakeNdiSend::WaitForSendInProgress());

		// The send is let go only once the close says it waits for it: a close that did not wait
		// would destroy the source while the send is still held.
		FLogHook OpenGateWhenCloseWaits(LogOrvixNdi, "waiting for the frame being sent", [] { FFakeNdiSend::SetGateOpen(true); });
		Sender.Close_GameThread();
		Worker.join();
		EXPECT_FALSE(FFakeNdiSend::DestroyedDuringSend());
		EXPECT_EQ(Sender.GetFramesSent(), 1);
	}
}

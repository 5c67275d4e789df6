// The three threads of the picture output at full speed: frames pipelined on the rendering
// thread, sends on the real pool, Start and Stop on the game thread. Run under ThreadSanitizer.
#include "CaptureFixture.h"

#include <gtest/gtest.h>

namespace Orvix::Test
{
	namespace
	{
		class FOrvixNdiOutputThreadsTest : public FCaptureTest
		{
		protected:
			// Frames without waiting for the rendering thread or the sends.
			void RunPipelinedFrames(int32_t Count)
			{
				for (int32_t Index = 0; Index < Count; ++Index)
				{
					CoreTicker.Tick(1.0f / 60.0f);
					Engine.RenderPhase(PlayWindow, Host::FHostFrameInfo());
				}
			}
		};
	}

	TEST_F(FOrvixNdiOutputThreadsTest, CaptureSendAndStopTogether)
	{
		UseEnginePool();
		PlayWindow.Window->EditShape().ClientSize = FIntPoint(320, 180);
		StartOutput(FIntPoint(400, 200));
		RunPipelinedFrames(60);
		Output->Stop();
		EXPECT_GT(Output->GetFramesSent(), 0);
		EXPECT_FALSE(FFakeNdiSend::DestroyedDuringSend());
		EXPECT_EQ(FFakeNdiSend::SendCount(), Output->GetFramesSent());
	}

	TEST_F(FOrvixNdiOutputThreadsTest, ManyStartStopCycles)
	{
		UseEnginePool();
		PlayWindow.Window->EditShape().ClientSize = FIntPoint(256, 144);
		for (int32_t Cycle = 0; Cycle < 40; ++Cycle)
		{
			StartOutput(Cycle % 2 == 0 ? FIntPoint(0, 0) : FIntPoint(300, 160));
			RunPipelinedFrames(1 + Cycle % 7);
			if (Cycle % 3 == 0)
			{
				Output->Stop();
			}
		}
		Output->Stop();
		EXPECT_FALSE(FFakeNdiSend::DestroyedDuringSend());
		EXPECT_EQ(FFakeNdiSend::CreateCount(), 40);
		EXPECT_EQ(FFakeNdiSend::DestroyCount(), 40);
		EXPECT_EQ(Engine.Rendering.GetLiveReadbacks(), 0);
		EXPECT_EQ(Engine.Rendering.GetHandlerCount(), 0u);
	}
}

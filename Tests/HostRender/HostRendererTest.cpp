#include "Host/Render/HostCaptureEngine.h"

#include "Host/Engine/HostTicker.h"
#include "Host/Render/HostPlayWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>

namespace Orvix::Host
{
	namespace
	{
		// Holds each draw until released, then notes whether the renderer (which holds the other
		// reference to it) was already gone.
		class FHeldDrawer final : public IHostFrameDrawer, public std::enable_shared_from_this<FHeldDrawer>
		{
		public:
			void Draw(uint8_t* /*Pixels*/, FIntPoint /*Size*/, EPixelOrder /*Order*/, const FHostFrameInfo& /*Info*/) override
			{
				std::unique_lock<std::mutex> Guard(Lock);
				bDrawing = true;
				Changed.notify_all();
				Changed.wait_for(Guard, std::chrono::seconds(20), [this] { return bReleased; });
				bRendererGoneWhileDrawing = bRendererGoneWhileDrawing || weak_from_this().use_count() < 2;
			}
			bool WaitUntilDrawing()
			{
				std::unique_lock<std::mutex> Guard(Lock);
				return Changed.wait_for(Guard, std::chrono::seconds(20), [this] { return bDrawing; });
			}
			void Release()
			{
				std::lock_guard<std::mutex> Guard(Lock);
				bReleased = true;
				Changed.notify_all();
			}

			bool bRendererGoneWhileDrawing = false;

		private:
			std::mutex Lock;
			std::condition_variable Changed;
			bool bDrawing = false;
			bool bReleased = false;
		};

		// A picture wider than MaxWidth cannot be allocated: the system's refusal, on demand.
		class FAllocationFailingDrawer final : public IHostFrameDrawer
		{
		public:
			explicit FAllocationFailingDrawer(int32_t InMaxWidth) : MaxWidth(InMaxWidth) {}
			void Draw(uint8_t* /*Pixels*/, FIntPoint Size, EPixelOrder /*Order*/, const FHostFrameInfo& /*Info*/) override
			{
				if (Size.X > MaxWidth)
				{
					throw std::bad_alloc();
				}
			}

		private:
			int32_t MaxWidth;
		};
	}

	// A frame still being drawn when the engine goes keeps everything it uses until it is done.
	TEST(HostRendererTest, EngineTornDownWhileAFrameDrawsWaitsForTheFrame)
	{
		FHostTicker Ticker;
		auto Engine = std::make_unique<FHostCaptureEngine>(Ticker);
		const auto Drawer = std::make_shared<FHeldDrawer>();
		Engine->Renderer.SetDrawer(Drawer);
		FHostPlayWindow PlayWindow;
		Engine->RenderPhase(PlayWindow, FHostFrameInfo());
		ASSERT_TRUE(Drawer->WaitUntilDrawing());

		std::atomic<bool> bTornDown{false};
		std::thread TearDown([&] {
			Engine.reset();
			bTornDown.store(true);
		});
		// A teardown that did not wait ends at once; give it the chance, then let the frame go.
		const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
		while (!bTornDown.load() && std::chrono::steady_clock::now() < Deadline)
		{
			std::this_thread::yield();
		}
		Drawer->Release();
		TearDown.join();
		EXPECT_FALSE(Drawer->bRendererGoneWhileDrawing);
	}

	// Buffers that cannot be allocated skip the frame with a reason instead of ending the process.
	TEST(HostRendererTest, PictureThatCannotBeAllocatedIsSkippedWithAReason)
	{
		FHostTicker Ticker;
		FHostCaptureEngine Engine(Ticker);
		Engine.Renderer.SetDrawer(std::make_shared<FAllocationFailingDrawer>(1000));
		FHostWindowShape Shape;
		Shape.ClientSize = FIntPoint(2000, 1000);
		FHostPlayWindow PlayWindow(Shape);
		Engine.RenderPhase(PlayWindow, FHostFrameInfo());
		Engine.RenderingThread.Flush();
		EXPECT_EQ(Engine.Renderer.GetFramesDrawn(), 0u);
		EXPECT_EQ(Engine.Rendering.GetPresentedFrames(), 0u);
		EXPECT_EQ(Engine.Renderer.GetPictureError(), "the Play window's picture of 2000 x 1000 pixels (about 23 MB) cannot be allocated");

		// A size that fits draws again.
		PlayWindow.Window->EditShape().ClientSize = FIntPoint(320, 180);
		Engine.RenderPhase(PlayWindow, FHostFrameInfo());
		Engine.RenderingThread.Flush();
		EXPECT_EQ(Engine.Renderer.GetFramesDrawn(), 1u);
	}
}

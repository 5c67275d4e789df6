#include "Host/Render/HostRenderer.h"

#include "Core/Platform/StringFormat.h"
#include "Host/Render/HostCaptureRenderer.h"
#include "Host/Render/HostRenderingThread.h"
#include "Host/Render/HostWindow.h"
#include "Host/Render/PixelEncoding.h"
#include "Host/Render/TestPatternDrawer.h"

#include <chrono>
#include <new>
#include <optional>
#include <utility>

namespace Orvix::Host
{
	namespace
	{
		constexpr size_t MaxFramesAhead = 2;

		// The order a drawer writes straight into a back buffer of Format; none for the formats
		// whose pixels are not 8-bit.
		std::optional<EPixelOrder> DrawnOrder(EPixelFormat Format)
		{
			switch (Format)
			{
			case PF_B8G8R8A8:
				return EPixelOrder::Bgra;
			case PF_R8G8B8A8:
				return EPixelOrder::Rgba;
			default:
				return std::nullopt;
			}
		}
	}

	FHostRenderer::FHostRenderer(FHostRenderingThread& InRenderingThread, FHostCaptureRenderer& InRendering)
		: RenderingThread(InRenderingThread), Rendering(InRendering), Drawer(std::make_shared<FTestPatternDrawer>())
	{
	}

	FHostRenderer::~FHostRenderer()
	{
		// Frames in flight draw into this object's targets.
		RenderingThread.FlushCompletely();
	}

	void FHostRenderer::SetDrawer(std::shared_ptr<IHostFrameDrawer> InDrawer)
	{
		RenderingThread.Enqueue([this, NewDrawer = std::move(InDrawer)] { Drawer = NewDrawer; });
	}

	bool FHostRenderer::DrawTarget(FWindowTarget& Target, const FHostWindowShape& Shape, const FHostFrameInfo& Info)
	{
		const FIntPoint Size = Shape.ClientSize;
		const size_t PixelCount = static_cast<size_t>(Size.X) * static_cast<size_t>(Size.Y);
		const std::optional<EPixelOrder> DirectOrder = DrawnOrder(Shape.Format);
		try
		{
			if (DirectOrder)
			{
				// An 8-bit back buffer is drawn in place: a pass over the picture saved.
				std::vector<uint8_t>().swap(Target.Canvas);
				Target.BackBuffer.Reshape(Size, Shape.Format, Shape.NumSamples);
				Drawer->Draw(Target.BackBuffer.GetBytes(), Size, *DirectOrder, Info);
				return true;
			}
			Target.Canvas.resize(PixelCount * 4);
			Drawer->Draw(Target.Canvas.data(), Size, EPixelOrder::Rgba, Info);
			Target.BackBuffer.Reshape(Size, Shape.Format, Shape.NumSamples);
		}
		catch (const std::bad_alloc&)
		{
			// What was allocated for the failed size goes back; the next frame tries again.
			std::vector<uint8_t>().swap(Target.Canvas);
			const double Megabytes =
				static_cast<double>(PixelCount) * static_cast<double>(4 + 4 + BytesPerPixel(Shape.Format)) / (1024.0 * 1024.0);
			std::lock_guard<std::mutex> Guard(PictureErrorLock);
			PictureError =
				Printf("the Play window's picture of %d x %d pixels (about %.0f MB) cannot be allocated", Size.X, Size.Y, Megabytes);
			return false;
		}
		EncodeRgba8(Target.Canvas.data(), PixelCount, Shape.Format, Target.BackBuffer.GetBytes());
		return true;
	}

	std::string FHostRenderer::GetPictureError() const
	{
		std::lock_guard<std::mutex> Guard(PictureErrorLock);
		return PictureError;
	}

	void FHostRenderer::RenderFrame(const FHostWindow& Window, const FHostFrameInfo& Info)
	{
		const FOrvixWindowKey Key = Window.GetKey();
		const FHostWindowShape Shape = Window.GetShape();
		RenderingThread.Enqueue([this, Key, Shape, Info] {
			FWindowTarget& Target = Targets[Key];
			if (!DrawTarget(Target, Shape, Info))
			{
				return;
			}
			FramesDrawn.fetch_add(1);

			// As the engine version being stood for hands it over; whatever the handlers do, it must
			// come back so (the transition back asserts it).
			const EHostAccess Arrival = Rendering.GetBackBufferArrival();
			Target.BackBuffer.Transition(EHostAccess::RTV, Arrival);
			const auto Before = std::chrono::steady_clock::now();
			Rendering.BroadcastBackBufferReady(Key, Target.BackBuffer);
			const auto Spent = std::chrono::steady_clock::now() - Before;
			Target.BackBuffer.Transition(Arrival, EHostAccess::RTV);
			HandlerNanoseconds.fetch_add(static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(Spent).count()));
			Rendering.OnFramePresented();
		});
		RenderingThread.WaitUntilQueuedAtMost(MaxFramesAhead);
	}
}

#pragma once

#include "Core/Capture/Render/CaptureRenderer.h"
#include "Host/Render/FrameDrawer.h"
#include "Host/Render/HostBackBuffer.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Orvix::Host
{
	class FHostCaptureRenderer;
	class FHostRenderingThread;
	class FHostWindow;
	struct FHostWindowShape;

	// Draws each window's back buffer on the rendering thread, then raises the back-buffer-ready
	// event for it, as the engine does just before Present.
	class FHostRenderer
	{
	public:
		// The two collaborators outlive the renderer.
		FHostRenderer(FHostRenderingThread& InRenderingThread, FHostCaptureRenderer& InRendering);
		~FHostRenderer();
		FHostRenderer(const FHostRenderer&) = delete;
		FHostRenderer& operator=(const FHostRenderer&) = delete;

		// Game thread; from the next frame on. The drawer is shared with the frames in flight.
		void SetDrawer(std::shared_ptr<IHostFrameDrawer> InDrawer);

		// Game thread: queues the frame of Window in its current shape, then waits (bounded) while
		// the rendering thread is more than two frames behind.
		void RenderFrame(const FHostWindow& Window, const FHostFrameInfo& Info);

		// Time the rendering thread spent inside back-buffer handlers, and the frames drawn.
		uint64_t GetHandlerNanoseconds() const { return HandlerNanoseconds.load(); }
		uint64_t GetFramesDrawn() const { return FramesDrawn.load(); }

		// Any thread: why a window's picture could not be drawn (its buffers could not be
		// allocated); empty while every frame was drawn. Such a frame is skipped, not presented.
		std::string GetPictureError() const;

	private:
		struct FWindowTarget
		{
			FHostBackBuffer BackBuffer;
			std::vector<uint8_t> Canvas; // the picture as drawn, for a back buffer that is not 8-bit
		};

		// Rendering thread: false when the picture's buffers cannot be allocated.
		bool DrawTarget(FWindowTarget& Target, const FHostWindowShape& Shape, const FHostFrameInfo& Info);

		FHostRenderingThread& RenderingThread;
		FHostCaptureRenderer& Rendering;
		// Rendering thread only, after construction.
		std::shared_ptr<IHostFrameDrawer> Drawer;
		std::map<FOrvixWindowKey, FWindowTarget> Targets;
		std::atomic<uint64_t> HandlerNanoseconds{0};
		std::atomic<uint64_t> FramesDrawn{0};
		mutable std::mutex PictureErrorLock;
		std::string PictureError;
	};
}

#pragma once

#include "Core/Capture/CaptureEngine.h"
#include "Host/Render/FrameDrawer.h"
#include "Host/Render/HostRenderer.h"
#include "Host/Render/HostCaptureRenderer.h"
#include "Host/Render/HostRenderingThread.h"
#include "Host/Render/HostTickerPort.h"
#include "Host/Threads/HostThreadPool.h"

namespace Orvix::Host
{
	struct FHostPlayWindow;

	// What the headless host gives the picture output in place of the engine. Its destructor ends
	// the rendering thread (after what is queued) before anything the commands use is freed;
	// whatever uses the ports (FOrvixNdiOutput) must be stopped or destroyed before this object.
	class FHostCaptureEngine
	{
	public:
		// CoreTicker (the engine's) outlives this object. A readback is ready one presented frame
		// after its copy, what a GPU readback takes, unless a test asks for more.
		explicit FHostCaptureEngine(FHostTicker& CoreTicker, int32_t ReadbackLatencyFrames = 1, int32_t PoolWorkers = 2);
		~FHostCaptureEngine();
		FHostCaptureEngine(const FHostCaptureEngine&) = delete;
		FHostCaptureEngine& operator=(const FHostCaptureEngine&) = delete;

		FOrvixCaptureEngine GetPorts();

		// The render phase of a frame for a Play window: its picture goes to the rendering thread,
		// then a resize asked for during this frame takes effect and the layout places the
		// viewport, which the next frame's ticks measure.
		void RenderPhase(FHostPlayWindow& PlayWindow, const FHostFrameInfo& Info);

		FHostRenderingThread RenderingThread;
		FHostCaptureRenderer Rendering;
		FHostTickerPort Ticker;
		FHostThreadPool Pool;
		FHostRenderer Renderer;
	};
}

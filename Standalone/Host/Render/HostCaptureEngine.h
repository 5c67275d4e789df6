#pragma once

#include "Core/Capture/CaptureEngine.h"
#include "Host/Render/FrameDrawer.h"
#include "Host/Render/HostRenderer.h"
#include "Host/Render/HostRenderingServices.h"
#include "Host/Render/HostRenderingThread.h"
#include "Host/Render/HostSlateRenderer.h"
#include "Host/Threads/HostCoreTicker.h"
#include "Host/Threads/HostThreadPool.h"

namespace Orvix::Host
{
	struct FHostPlayWindow;

	// What the headless host gives the picture output in place of the engine. Declared so that
	// the rendering thread is destroyed last; whatever uses the ports (FOrvixNdiOutput) must be
	// stopped or destroyed before this object.
	class FHostCaptureEngine
	{
	public:
		explicit FHostCaptureEngine(int32_t ReadbackLatencyFrames = 2, int32_t PoolWorkers = 2);
		FHostCaptureEngine(const FHostCaptureEngine&) = delete;
		FHostCaptureEngine& operator=(const FHostCaptureEngine&) = delete;

		FOrvixCaptureEngine GetPorts();

		// One game-thread frame of a Play window: resize and layout, the core ticker, then the
		// window's picture on the rendering thread.
		void RunFrame(FHostPlayWindow& PlayWindow, const FHostFrameInfo& Info, float DeltaSeconds);

		FHostRenderingThread RenderingThread;
		FHostRenderingServices Rendering;
		FHostSlateRenderer Slate;
		FHostCoreTicker Ticker;
		FHostThreadPool Pool;
		FHostRenderer Renderer;
	};
}

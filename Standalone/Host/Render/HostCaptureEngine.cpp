/*
 * Bundles the headless rendering thread, capture renderer, ticker port, thread pool and frame
 * renderer, and hands the picture output pointers to three of them as its ports.
 */
#include "Host/Render/HostCaptureEngine.h"

#include "Host/Render/HostPlayWindow.h"

namespace Orvix::Host
{
	FHostCaptureEngine::FHostCaptureEngine(FHostTicker& CoreTicker, int32_t ReadbackLatencyFrames, int32_t PoolWorkers)
		: Rendering(RenderingThread, ReadbackLatencyFrames), Ticker(CoreTicker), Pool(PoolWorkers), Renderer(RenderingThread, Rendering)
	{
	}

	FHostCaptureEngine::~FHostCaptureEngine()
	{
		// Runs what is queued and joins before any member is destroyed, because queued commands
		// still use the renderer's targets and the capture renderer.
		RenderingThread.Shutdown();
	}

	FOrvixCaptureEngine FHostCaptureEngine::GetPorts()
	{
		FOrvixCaptureEngine Ports;
		Ports.Renderer = &Rendering;
		Ports.Ticker = &Ticker;
		Ports.Pool = &Pool;
		return Ports;
	}

	void FHostCaptureEngine::RenderPhase(FHostPlayWindow& PlayWindow, const FHostFrameInfo& Info)
	{
		Renderer.RenderFrame(*PlayWindow.Window, Info);
		PlayWindow.LayOut();
	}
}

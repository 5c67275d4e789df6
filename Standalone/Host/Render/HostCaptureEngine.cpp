#include "Host/Render/HostCaptureEngine.h"

#include "Host/Render/HostPlayWindow.h"

namespace Orvix::Host
{
	FHostCaptureEngine::FHostCaptureEngine(int32_t ReadbackLatencyFrames, int32_t PoolWorkers)
		: Rendering(RenderingThread, ReadbackLatencyFrames), Pool(PoolWorkers), Renderer(RenderingThread, Rendering, Slate)
	{
	}

	FOrvixCaptureEngine FHostCaptureEngine::GetPorts()
	{
		FOrvixCaptureEngine Ports;
		Ports.Slate = &Slate;
		Ports.Rendering = &Rendering;
		Ports.Ticker = &Ticker;
		Ports.Pool = &Pool;
		return Ports;
	}

	void FHostCaptureEngine::RunFrame(FHostPlayWindow& PlayWindow, const FHostFrameInfo& Info, float DeltaSeconds)
	{
		PlayWindow.BeginFrame();
		Ticker.Tick(DeltaSeconds);
		Renderer.RenderFrame(*PlayWindow.Window, Info);
	}
}

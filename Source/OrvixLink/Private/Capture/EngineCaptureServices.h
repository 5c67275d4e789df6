#pragma once

#include "Capture/EngineCaptureRenderer.h"
#include "Capture/EngineCoreTicker.h"
#include "Capture/EngineThreadPool.h"

#include "Core/Capture/CaptureEngine.h"

// The engine services the picture output uses, owned by the module for its whole life.
class FEngineCaptureServices
{
public:
	Orvix::FOrvixCaptureEngine GetPorts() { return Orvix::FOrvixCaptureEngine{&Renderer, &Ticker, &Pool}; }

private:
	FEngineCaptureRenderer Renderer;
	FEngineCoreTicker Ticker;
	FEngineThreadPool Pool;
};

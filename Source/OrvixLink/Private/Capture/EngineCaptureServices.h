#pragma once

#include "Capture/EngineCoreTicker.h"
#include "Capture/EngineRenderingServices.h"
#include "Capture/EngineSlateRenderer.h"
#include "Capture/EngineThreadPool.h"
#include "Capture/EngineTimecodeSource.h"

#include "Core/Capture/CaptureEngine.h"

// The engine services the picture output uses, owned by the module for its whole life.
class FEngineCaptureServices
{
public:
	Orvix::FOrvixCaptureEngine GetPorts() { return Orvix::FOrvixCaptureEngine{&Slate, &Rendering, &Ticker, &Pool, &Timecode}; }

private:
	FEngineSlateRenderer Slate;
	FEngineRenderingServices Rendering;
	FEngineCoreTicker Ticker;
	FEngineThreadPool Pool;
	FEngineTimecodeSource Timecode;
};

#pragma once

namespace Orvix
{
	class IOrvixCoreTicker;
	class IOrvixRenderingServices;
	class IOrvixSlateRenderer;
	class IOrvixThreadPool;
	class IOrvixTimecodeSource;

	// The engine services the picture output uses for its whole life; they outlive it (the host
	// or the Unreal module owns them). All null where no engine with a UI is present, as in a
	// commandlet: nothing can be captured then.
	struct FOrvixCaptureEngine
	{
		IOrvixSlateRenderer* Slate = nullptr;
		IOrvixRenderingServices* Rendering = nullptr;
		IOrvixCoreTicker* Ticker = nullptr;
		IOrvixThreadPool* Pool = nullptr;
		// Optional: without it every frame's timecode is left for the runtime to synthesize.
		IOrvixTimecodeSource* Timecode = nullptr;

		bool IsPresent() const { return Slate != nullptr && Rendering != nullptr && Ticker != nullptr && Pool != nullptr; }
	};
}

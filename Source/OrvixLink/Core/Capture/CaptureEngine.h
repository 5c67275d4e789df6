#pragma once

namespace Orvix
{
	class IOrvixCaptureRenderer;
	class IOrvixCoreTicker;
	class IOrvixThreadPool;
	class IOrvixTimecodeSource;

	// The engine services the picture output uses for its whole life; they outlive it (the host
	// or the Unreal module owns them). All null where no engine with a UI is present, as in a
	// commandlet: nothing can be captured then.
	struct FOrvixCaptureEngine
	{
		IOrvixCaptureRenderer* Renderer = nullptr;
		IOrvixCoreTicker* Ticker = nullptr;
		IOrvixThreadPool* Pool = nullptr;
		// Optional: without it every frame's timecode is left for the runtime to synthesize.
		IOrvixTimecodeSource* Timecode = nullptr;

		bool IsPresent() const { return Renderer != nullptr && Ticker != nullptr && Pool != nullptr; }
	};
}

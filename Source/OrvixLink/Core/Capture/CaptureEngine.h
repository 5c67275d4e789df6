#pragma once

namespace Orvix
{
	class IOrvixCoreTicker;
	class IOrvixRenderingServices;
	class IOrvixSlateRenderer;
	class IOrvixThreadPool;

	// The engine services the picture output uses for its whole life. The references are to
	// collaborators that outlive the output (the host or the Unreal module owns them).
	struct FOrvixCaptureEngine
	{
		IOrvixSlateRenderer& Slate;
		IOrvixRenderingServices& Rendering;
		IOrvixCoreTicker& Ticker;
		IOrvixThreadPool& Pool;
	};
}

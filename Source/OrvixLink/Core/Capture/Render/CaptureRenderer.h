#pragma once

#include "Core/Capture/PixelFormat.h"
#include "Core/Capture/Render/BackBufferCapture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Orvix
{
	// Identity of a window: compared, never dereferenced (the address of the SWindow).
	using FOrvixWindowKey = const void*;

	// The UI application's renderer as the picture output uses it. Game thread.
	class IOrvixCaptureRenderer
	{
	public:
		IOrvixCaptureRenderer() = default;
		virtual ~IOrvixCaptureRenderer() = default;
		IOrvixCaptureRenderer(const IOrvixCaptureRenderer&) = delete;
		IOrvixCaptureRenderer& operator=(const IOrvixCaptureRenderer&) = delete;

		// FSlateApplication::CurrentApplication is valid.
		virtual bool HasApplication() const = 0;

		// Calls Handler for every ready back buffer of Window, with SlotCount readback slots;
		// null when the application has no renderer. The renderer outlives the capture.
		virtual std::unique_ptr<IOrvixBackBufferCapture> StartBackBufferCapture(
			FOrvixWindowKey Window, int32_t SlotCount, FOrvixBackBufferHandler Handler) = 0;

		// Returns when the rendering thread has run everything queued before it.
		virtual void FlushRenderingCommands() = 0;

		// "PF_B8G8R8A8", ...; any thread.
		virtual std::string GetPixelFormatString(EPixelFormat Format) const = 0;
	};
}

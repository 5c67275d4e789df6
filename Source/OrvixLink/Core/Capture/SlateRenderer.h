#pragma once

#include <cstdint>
#include <functional>

namespace Orvix
{
	class IOrvixBackBufferProvider;

	// Identity of a window: compared, never dereferenced (the address of the SWindow).
	using FOrvixWindowKey = const void*;

	// Called on the rendering thread for every top-level window whose back buffer is ready.
	using FOrvixBackBufferReadyHandler = std::function<void(FOrvixWindowKey Window, IOrvixBackBufferProvider& BackBuffer)>;

	// Registration on the back-buffer-ready event; 0 is unset.
	using FOrvixDelegateHandle = uint64_t;

	// The UI application and its renderer's back-buffer-ready event (FSlateApplication and
	// FSlateRenderer::OnBackBufferReadyToPresent). Game thread, except where said.
	class IOrvixSlateRenderer
	{
	public:
		IOrvixSlateRenderer() = default;
		virtual ~IOrvixSlateRenderer() = default;
		IOrvixSlateRenderer(const IOrvixSlateRenderer&) = delete;
		IOrvixSlateRenderer& operator=(const IOrvixSlateRenderer&) = delete;

		// FSlateApplication::CurrentApplication is valid.
		virtual bool HasApplication() const = 0;

		// The application exists and has a renderer.
		virtual bool HasRenderer() const = 0;

		// A handler call already running may finish after removal: flush rendering commands
		// before freeing what it uses.
		virtual FOrvixDelegateHandle AddBackBufferReadyHandler(FOrvixBackBufferReadyHandler Handler) = 0;
		virtual void RemoveBackBufferReadyHandler(FOrvixDelegateHandle Handle) = 0;
	};
}

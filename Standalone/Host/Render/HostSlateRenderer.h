#pragma once

#include "Core/Capture/SlateRenderer.h"

#include <atomic>
#include <map>
#include <mutex>

namespace Orvix::Host
{
	// The headless UI application's renderer and its back-buffer-ready event. The event is raised
	// on the rendering thread; a handler removed while a broadcast runs may be called once more
	// by it, as the engine's thread-safe event does.
	class FHostSlateRenderer final : public IOrvixSlateRenderer
	{
	public:
		bool HasApplication() const override { return bApplication.load(); }
		bool HasRenderer() const override { return bApplication.load(); }
		FOrvixDelegateHandle AddBackBufferReadyHandler(FOrvixBackBufferReadyHandler Handler) override;
		void RemoveBackBufferReadyHandler(FOrvixDelegateHandle Handle) override;

		// Rendering thread.
		void BroadcastBackBufferReady(FOrvixWindowKey Window, IOrvixBackBufferProvider& BackBuffer);

		// A host without a UI (a commandlet) has none.
		void SetApplicationPresent(bool bPresent) { bApplication.store(bPresent); }
		size_t GetHandlerCount() const;

	private:
		mutable std::mutex Lock;
		std::map<FOrvixDelegateHandle, FOrvixBackBufferReadyHandler> Handlers;
		FOrvixDelegateHandle NextHandle = 1;
		std::atomic<bool> bApplication{true};
	};
}

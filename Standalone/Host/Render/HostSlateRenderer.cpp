/*
 * Keeps back-buffer-ready handlers in a map keyed by handle, all under one mutex; a broadcast
 * copies them under the lock and calls the copies after releasing it.
 */
#include "Host/Render/HostSlateRenderer.h"

#include <utility>
#include <vector>

namespace Orvix::Host
{
	FOrvixDelegateHandle FHostSlateRenderer::AddBackBufferReadyHandler(FOrvixBackBufferReadyHandler Handler)
	{
		std::lock_guard<std::mutex> Guard(Lock);
		// Handles go up from 1, one number for each registration.
		const FOrvixDelegateHandle Handle = NextHandle++;
		Handlers.emplace(Handle, std::move(Handler));
		return Handle;
	}

	void FHostSlateRenderer::RemoveBackBufferReadyHandler(FOrvixDelegateHandle Handle)
	{
		std::lock_guard<std::mutex> Guard(Lock);
		// An unknown or already removed handle erases nothing.
		Handlers.erase(Handle);
	}

	void FHostSlateRenderer::BroadcastBackBufferReady(FOrvixWindowKey Window, IOrvixBackBufferProvider& BackBuffer)
	{
		// Called outside the lock, so a handler may add or remove registrations.
		std::vector<FOrvixBackBufferReadyHandler> Snapshot;
		{
			std::lock_guard<std::mutex> Guard(Lock);
			for (const auto& [Handle, Handler] : Handlers)
			{
				// Copies go in handle order, which is registration order.
				Snapshot.push_back(Handler);
			}
		}
		for (const FOrvixBackBufferReadyHandler& Handler : Snapshot)
		{
			Handler(Window, BackBuffer);
		}
	}

	size_t FHostSlateRenderer::GetHandlerCount() const
	{
		std::lock_guard<std::mutex> Guard(Lock);
		return Handlers.size();
	}
}

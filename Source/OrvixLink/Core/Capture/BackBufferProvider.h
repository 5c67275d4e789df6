#pragma once

#include "Core/Capture/RhiCommandList.h"

namespace Orvix
{
	class IOrvixRhiTexture;

	// The second argument of the back-buffer-ready event (ISlateViewportProvider, or the texture
	// reference of older engines). Valid only during the event, on the rendering thread.
	class IOrvixBackBufferProvider
	{
	public:
		IOrvixBackBufferProvider() = default;
		virtual ~IOrvixBackBufferProvider() = default;
		IOrvixBackBufferProvider(const IOrvixBackBufferProvider&) = delete;
		IOrvixBackBufferProvider& operator=(const IOrvixBackBufferProvider&) = delete;

		// Null when the window has no back buffer.
		virtual IOrvixRhiTexture* GetBackBufferTexture() = 0;

		// The state the back buffer arrives in; whoever copies from it hands it back in this
		// state, which the engine goes on from.
		virtual ERhiAccess GetBackBufferAccess() const = 0;
	};
}

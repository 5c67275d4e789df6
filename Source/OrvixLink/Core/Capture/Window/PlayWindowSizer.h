#pragma once

#include "Core/Capture/Render/CaptureCrop.h"
#include "Core/Math/IntPoint.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Orvix
{
	class IOrvixPlayWindow;

	// The game-thread part of the picture output: each tick measures where the Play window's
	// viewport sits in its back buffer and, while a picture size is asked for, sizes the window so
	// the viewport gets that size (a few attempts a run, never a maximised or full-screen window).
	class FOrvixPlayWindowSizer
	{
	public:
		// Window is held weakly (the engine owns it). A component of InSize below 16 leaves the
		// window's size alone; other sizes are rounded down to even.
		void Start_GameThread(const std::shared_ptr<IOrvixPlayWindow>& InWindow, FIntPoint InSize);
		void Stop_GameThread();

		// The viewport in back-buffer pixels; a zero size when there is none to measure (the whole
		// back buffer goes out); none when this measurement is too small to use.
		std::optional<FCaptureRect> Tick_GameThread();

	private:
		std::weak_ptr<IOrvixPlayWindow> Window;
		FIntPoint RequestedSize;
		int32_t ResizeAttempts = 0;
	};
}

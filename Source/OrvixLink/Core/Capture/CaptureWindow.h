#pragma once

#include "Core/Capture/Render/CaptureRenderer.h"
#include "Core/Math/Vector2D.h"

#include <cstdint>

namespace Orvix
{
	// EWindowMode.
	enum class EWindowMode : uint8_t
	{
		Fullscreen,
		WindowedFullscreen,
		Windowed,
	};

	// A top-level window (SWindow). Game thread only, except GetKey.
	class IOrvixCaptureWindow
	{
	public:
		IOrvixCaptureWindow() = default;
		virtual ~IOrvixCaptureWindow() = default;
		IOrvixCaptureWindow(const IOrvixCaptureWindow&) = delete;
		IOrvixCaptureWindow& operator=(const IOrvixCaptureWindow&) = delete;

		// The value the back-buffer-ready event passes for this window.
		virtual FOrvixWindowKey GetKey() const = 0;

		// Screen pixels, the same space as the viewport's tick-space geometry.
		virtual FVector2D GetPositionInScreen() const = 0;
		virtual FVector2D GetClientSizeInScreen() const = 0;
		virtual bool IsWindowMaximized() const = 0;
		virtual EWindowMode GetWindowMode() const = 0;

		// New client size, without border and title.
		virtual void Resize(FVector2D NewClientSize) = 0;

		// False once the engine's window behind this object is destroyed, for an object that holds
		// it weakly and so outlives it.
		virtual bool IsValid() const { return true; }
	};
}

#pragma once

#include "Core/Capture/Render/CaptureRenderer.h"
#include "Core/Math/Vector2D.h"

#include <cstdint>
#include <optional>

namespace Orvix
{
	// EWindowMode.
	enum class EWindowMode : uint8_t
	{
		Fullscreen,
		WindowedFullscreen,
		Windowed,
	};

	// A widget's tick-space geometry in screen pixels: the accumulated render transform applied to
	// the point (0, 0) and to the local size as a vector. Zero before the widget's first tick.
	struct FOrvixWidgetGeometry
	{
		FVector2D AbsolutePosition;
		FVector2D AbsoluteSize;
	};

	// The Play window (SWindow) with its game viewport widget (SViewport), both held weakly: the
	// engine owns them. Game thread only, except GetKey.
	class IOrvixPlayWindow
	{
	public:
		IOrvixPlayWindow() = default;
		virtual ~IOrvixPlayWindow() = default;
		IOrvixPlayWindow(const IOrvixPlayWindow&) = delete;
		IOrvixPlayWindow& operator=(const IOrvixPlayWindow&) = delete;

		// The value the back-buffer-ready event passes for this window.
		virtual FOrvixWindowKey GetKey() const = 0;

		// False once the engine's window is destroyed.
		virtual bool IsValid() const { return true; }

		// Screen pixels, the same space as the viewport's geometry.
		virtual FVector2D GetPositionInScreen() const = 0;
		virtual FVector2D GetClientSizeInScreen() const = 0;
		virtual bool IsWindowMaximized() const = 0;
		virtual EWindowMode GetWindowMode() const = 0;

		// New client size, without border and title.
		virtual void Resize(FVector2D NewClientSize) = 0;

		// The game viewport's last frame geometry (SWidget::GetTickSpaceGeometry); none without a
		// viewport widget or once it is destroyed.
		virtual std::optional<FOrvixWidgetGeometry> GetViewportGeometry() const = 0;
	};
}

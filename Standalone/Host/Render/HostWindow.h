#pragma once

#include "Core/Capture/PixelFormat.h"
#include "Core/Capture/Window/PlayWindow.h"
#include "Core/Math/IntPoint.h"

#include <cstdint>
#include <optional>

namespace Orvix::Host
{
	// How a headless window looks: its place on the screen, its client area, its state, the
	// viewport inside it (an offset from the client's top-left and a margin to its right and
	// bottom) and its back buffer's pixel format and samples.
	struct FHostWindowShape
	{
		FVector2D Position{100.0, 100.0};
		FIntPoint ClientSize{1280, 720};
		bool bMaximized = false;
		EWindowMode Mode = EWindowMode::Windowed;
		FIntPoint ViewportOffset{0, 0};
		FIntPoint ViewportMargin{0, 0};
		EPixelFormat Format = PF_B8G8R8A8;
		int32_t NumSamples = 1;
	};

	// A software Play window with its game viewport. Game thread only; the renderer takes a copy
	// of its shape each frame.
	class FHostWindow final : public IOrvixPlayWindow
	{
	public:
		// The largest side the engine's Slate renderer makes a viewport with; larger requests
		// are refused.
		static constexpr int32_t MaxClientSide = 16384;

		explicit FHostWindow(const FHostWindowShape& InShape = FHostWindowShape()) : Shape(InShape) {}

		FOrvixWindowKey GetKey() const override { return this; }
		FVector2D GetPositionInScreen() const override { return Shape.Position; }
		FVector2D GetClientSizeInScreen() const override;
		bool IsWindowMaximized() const override { return Shape.bMaximized; }
		EWindowMode GetWindowMode() const override { return Shape.Mode; }
		// Takes effect at ApplyPendingResize, as a native window's size changes on its next message.
		// A side above MaxClientSide is refused with a warning (once per size): the window keeps
		// its size.
		void Resize(FVector2D NewClientSize) override;

		// What the last layout left; zero before the first.
		std::optional<FOrvixWidgetGeometry> GetViewportGeometry() const override { return LaidOutViewport; }

		// After a frame's picture: a pending resize takes effect and the layout places the viewport.
		void LayOut();
		void ApplyPendingResize();

		// The viewport's place in screen pixels after this frame's layout.
		FOrvixWidgetGeometry ComputeViewportGeometry() const;
		// The viewport's size inside the client area (the back buffer), pixels.
		FIntPoint GetViewportSize() const;

		const FHostWindowShape& GetShape() const { return Shape; }
		FHostWindowShape& EditShape() { return Shape; }
		int32_t GetResizeCalls() const { return ResizeCalls; }

	private:
		FHostWindowShape Shape;
		std::optional<FIntPoint> PendingClientSize;
		std::optional<FVector2D> LastRefusedSize;
		int32_t ResizeCalls = 0;
		FOrvixWidgetGeometry LaidOutViewport;
	};
}

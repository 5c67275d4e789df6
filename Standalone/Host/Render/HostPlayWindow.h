#pragma once

#include "Host/Render/HostViewportWidget.h"
#include "Host/Render/HostWindow.h"

#include <memory>

namespace Orvix::Host
{
	// A Play window with its game viewport widget, shared as the engine shares its widgets: the
	// picture output keeps weak references to both.
	struct FHostPlayWindow
	{
		explicit FHostPlayWindow(const FHostWindowShape& Shape = FHostWindowShape())
			: Window(std::make_shared<FHostWindow>(Shape)), Viewport(std::make_shared<FHostViewportWidget>())
		{
		}

		// Frame start on the game thread: a pending resize takes effect and the layout places the
		// viewport, so this frame's ticks see the geometry the frame is drawn with.
		void BeginFrame()
		{
			Window->BeginFrame();
			Viewport->SetGeometry(Window->ComputeViewportGeometry());
		}

		std::shared_ptr<FHostWindow> Window;
		std::shared_ptr<FHostViewportWidget> Viewport;
	};
}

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

		// Game thread, after a frame's picture: a pending resize takes effect and the layout places
		// the viewport; the next frame's ticks see this geometry and its picture has this size.
		void LayOut()
		{
			Window->ApplyPendingResize();
			Viewport->SetGeometry(Window->ComputeViewportGeometry());
		}

		std::shared_ptr<FHostWindow> Window;
		std::shared_ptr<FHostViewportWidget> Viewport;
	};
}

#pragma once

#include "Host/Render/HostWindow.h"

#include <memory>

namespace Orvix::Host
{
	// The Play window, shared as the engine shares its widgets: the picture output keeps a weak
	// reference to it.
	struct FHostPlayWindow
	{
		explicit FHostPlayWindow(const FHostWindowShape& Shape = FHostWindowShape()) : Window(std::make_shared<FHostWindow>(Shape)) {}

		// Game thread, after a frame's picture: a pending resize takes effect and the layout places
		// the viewport; the next frame's ticks see this geometry and its picture has this size.
		void LayOut() { Window->LayOut(); }

		std::shared_ptr<FHostWindow> Window;
	};
}

#pragma once

#include "Host/Render/RenderScene.h"

#include <memory>

namespace Orvix
{
	class FOrvixLinkHub;
}

namespace Orvix::Host
{
	class FHostWorld;

	// What the world looks like this frame from its first player's view target (a camera actor
	// gives its lens; anything else has none): the visible talent cards, and the floor around the
	// active camera's stage origin. Game thread.
	std::shared_ptr<const FRenderScene> CaptureRenderScene(FHostWorld& World, FOrvixLinkHub& Hub, bool bDrawMarkers);
}

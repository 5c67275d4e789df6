/*
 * Draws the latest scene through the renderer, with rows packed at four bytes per pixel.
 */
#include "Host/Render/WorldDrawer.h"

namespace Orvix::Host
{
	void FWorldDrawer::Draw(uint8_t* Pixels, FIntPoint Size, EPixelOrder Order, const FHostFrameInfo& /*Info*/)
	{
		Renderer.Draw(*Scene, Pixels, Size.X, Size.Y, Size.X * 4, Order);
	}
}

#include "Host/Render/WorldDrawer.h"

namespace Orvix::Host
{
	void FWorldDrawer::Draw(uint8_t* Rgba, FIntPoint Size, const FHostFrameInfo& /*Info*/)
	{
		Renderer.Draw(*Scene, Rgba, Size.X, Size.Y, Size.X * 4, EPixelOrder::Rgba);
	}
}

#pragma once

#include "Host/Render/FrameDrawer.h"

namespace Orvix::Host
{
	// The picture until a real renderer is plugged in: a gradient, vertical bars that move with
	// the camera's yaw and sideways position, a horizontal bar that follows its pitch, and the
	// frame number in large digits at the top left. A pure function of the frame info and size.
	class FTestPatternDrawer final : public IHostFrameDrawer
	{
	public:
		void Draw(uint8_t* Pixels, FIntPoint Size, EPixelOrder Order, const FHostFrameInfo& Info) override;
	};
}

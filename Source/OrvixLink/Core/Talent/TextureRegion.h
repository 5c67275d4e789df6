#pragma once

#include <cstdint>

namespace Orvix
{
	// One rectangle of a texture upload (the engine's FUpdateTextureRegion2D), pixels.
	struct FOrvixTextureRegion
	{
		int32_t DestX = 0;
		int32_t DestY = 0;
		int32_t SrcX = 0;
		int32_t SrcY = 0;
		uint32_t Width = 0;
		uint32_t Height = 0;
	};
}

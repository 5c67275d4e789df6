#pragma once

#include "Host/Render/RenderScene.h"

#include <cstdint>
#include <vector>

namespace Orvix::Host
{
	// Draws a scene into a BGRA picture: plain perspective, no lighting, no anti-aliasing.
	// One renderer per thread (it keeps its depth buffer between frames).
	class FSoftwareRenderer
	{
	public:
		// Pitch in bytes. Without a view the picture is cleared to the sky colour.
		void Draw(const FRenderScene& Scene, uint8_t* Pixels, int32_t Width, int32_t Height, int32_t Pitch);

		// Pixels per unit of (sideways / depth) for a picture this wide.
		static double FocalLengthInPixels(const FRenderView& View, int32_t Width);

	private:
		std::vector<float> Depth;
	};
}

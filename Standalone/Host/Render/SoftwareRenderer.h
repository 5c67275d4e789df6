#pragma once

#include "Host/Render/PixelOrder.h"
#include "Host/Render/RenderScene.h"
#include "Host/Threads/HostBandWorkers.h"

#include <cstdint>
#include <vector>

namespace Orvix::Host
{
	// Draws a scene into a picture of 8-bit sRGB pixels: plain perspective, no lighting, no
	// anti-aliasing. One renderer per thread (it keeps its depth buffer between frames).
	class FSoftwareRenderer
	{
	public:
		// Pitch in bytes. Without a view the picture is cleared to the sky colour.
		void Draw(const FRenderScene& Scene, uint8_t* Pixels, int32_t Width, int32_t Height, int32_t Pitch,
			EPixelOrder Order = EPixelOrder::Bgra);

		// Pixels per unit of (sideways / depth) for a picture this wide.
		static double FocalLengthInPixels(const FRenderView& View, int32_t Width);

	private:
		static constexpr int32_t HelperThreads = 3; // beside the caller's, drawing bands of one frame

		std::vector<float> Depth;
		std::vector<int32_t> DepthFirst; // per row, the columns of Depth written this frame
		std::vector<int32_t> DepthEnd;
		FHostBandWorkers Workers{HelperThreads};
	};
}

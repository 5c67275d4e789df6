#pragma once

#include "Core/Math/IntPoint.h"
#include "Core/Math/Rotator.h"
#include "Core/Math/Vector.h"
#include "Host/Render/PixelOrder.h"

#include <cstdint>

namespace Orvix::Host
{
	// What one frame is drawn from.
	struct FHostFrameInfo
	{
		uint64_t FrameNumber = 0;
		FVector CameraLocation;
		FRotator CameraRotation;
	};

	// Draws a window's picture: the replaceable renderer of the headless host. Rendering thread.
	class IHostFrameDrawer
	{
	public:
		IHostFrameDrawer() = default;
		virtual ~IHostFrameDrawer() = default;
		IHostFrameDrawer(const IHostFrameDrawer&) = delete;
		IHostFrameDrawer& operator=(const IHostFrameDrawer&) = delete;

		// Fills Size.X x Size.Y straight-alpha 8-bit pixels in Order, rows top to bottom, packed.
		virtual void Draw(uint8_t* Pixels, FIntPoint Size, EPixelOrder Order, const FHostFrameInfo& Info) = 0;
	};
}

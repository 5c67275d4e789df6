#pragma once

#include "Core/Capture/GpuTextureReadback.h"
#include "Core/Capture/PixelFormat.h"
#include "Core/Math/IntPoint.h"

#include <memory>

namespace Orvix
{
	// One element of the capture's readback ring. Idle when not pending.
	struct FReadbackSlot
	{
		std::unique_ptr<IOrvixGpuTextureReadback> Readback;
		FIntPoint Position; // in the back buffer, of the copy last enqueued, pixels
		FIntPoint Size; // of that copy, pixels
		FIntPoint SourceExtent; // of the back buffer it was made for, pixels
		EPixelFormat Format = PF_Unknown; // back-buffer format of that copy
		bool bPending = false; // enqueued and not yet collected
	};
}

#pragma once

#include "Core/Capture/PixelFormat.h"
#include "Core/Math/IntPoint.h"

#include <cstdint>

namespace Orvix
{
	// What FRHITexture::GetDesc gives the capture.
	struct FOrvixTextureDesc
	{
		FIntPoint Extent;
		int32_t NumSamples = 1;
		EPixelFormat Format = PF_Unknown;
	};

	// A GPU texture (the back buffer). Rendering thread only.
	class IOrvixRhiTexture
	{
	public:
		IOrvixRhiTexture() = default;
		virtual ~IOrvixRhiTexture() = default;
		IOrvixRhiTexture(const IOrvixRhiTexture&) = delete;
		IOrvixRhiTexture& operator=(const IOrvixRhiTexture&) = delete;

		virtual FOrvixTextureDesc GetDesc() const = 0;
	};
}

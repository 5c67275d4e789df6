#pragma once

#include "Core/Math/IntPoint.h"

#include <cstdint>

namespace Orvix
{
	class IOrvixRhiCommandList;
	class IOrvixRhiTexture;

	// FRHIGPUTextureReadback: a GPU-to-CPU copy whose staging memory is made on first use and
	// reused, so a new size or format needs a new object. Rendering thread only.
	class IOrvixGpuTextureReadback
	{
	public:
		IOrvixGpuTextureReadback() = default;
		virtual ~IOrvixGpuTextureReadback() = default;
		IOrvixGpuTextureReadback(const IOrvixGpuTextureReadback&) = delete;
		IOrvixGpuTextureReadback& operator=(const IOrvixGpuTextureReadback&) = delete;

		// Copies Size pixels from SourcePosition of slice 0. The source must be in CopySrc state
		// and not multisampled.
		virtual void EnqueueCopy(IOrvixRhiCommandList& CommandList, IOrvixRhiTexture& Source, FIntPoint SourcePosition, FIntPoint Size) = 0;

		// Never blocks.
		virtual bool IsReady() = 0;

		// The copied rows, OutRowPitchInPixels apart; null on failure. Unlock after every Lock
		// that returned non-null.
		virtual const void* Lock(int32_t& OutRowPitchInPixels) = 0;
		virtual void Unlock() = 0;
	};
}

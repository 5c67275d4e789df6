#pragma once

#include "Core/Math/IntPoint.h"

#include <cstdint>

namespace Orvix
{
	class IOrvixRhiCommandList;
	class IOrvixRhiTexture;

	// Where a copy lands in the staging memory that Lock returns.
	enum class EReadbackStaging : uint8_t
	{
		// The staging is the copy's size: the copy starts at its first row.
		CopySized,
		// The staging is the source's size and the copy sits at its source position (the engine's
		// readback before 5.3 copies so, and Lock returns the staging's start).
		SourceSized,
	};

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

		virtual EReadbackStaging GetStagingLayout() const = 0;

		// Never blocks.
		virtual bool IsReady() = 0;

		// The staging memory: OutRows rows, OutRowPitchInPixels apart; null on failure. Unlock
		// after every Lock that returned non-null.
		virtual const void* Lock(int32_t& OutRowPitchInPixels, int32_t& OutRows) = 0;
		virtual void Unlock() = 0;
	};
}

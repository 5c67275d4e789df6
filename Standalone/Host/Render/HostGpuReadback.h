#pragma once

#include "Core/Capture/Render/ReadbackStaging.h"
#include "Core/Math/IntPoint.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvix::Host
{
	class FHostBackBuffer;
	class FHostCaptureRenderer;

	// A GPU readback (FRHIGPUTextureReadback) whose copy becomes ready a set number of presented
	// frames after it was enqueued, with rows padded as the renderer says (64 pixels, as staging
	// textures are, unless a test chooses otherwise), in the staging layout it says. As the
	// engine's, its staging is made at the first copy and kept. Rendering thread only.
	class FHostGpuReadback final
	{
	public:
		// Rendering outlives the readback.
		explicit FHostGpuReadback(FHostCaptureRenderer& InRendering);
		~FHostGpuReadback();
		FHostGpuReadback(const FHostGpuReadback&) = delete;
		FHostGpuReadback& operator=(const FHostGpuReadback&) = delete;

		// Copies Size pixels from SourcePosition; Source must be in CopySrc state and not
		// multisampled.
		void EnqueueCopy(const FHostBackBuffer& Source, FIntPoint SourcePosition, FIntPoint Size);
		EReadbackStaging GetStagingLayout() const { return Layout; }
		// Never blocks.
		bool IsReady() const;
		// The staging memory: OutRows rows, OutRowPitchInPixels apart; null on failure. Unlock
		// after every Lock that returned non-null.
		const void* Lock(int32_t& OutRowPitchInPixels, int32_t& OutRows);
		void Unlock();

	private:
		size_t StoredPitchPixels() const;

		FHostCaptureRenderer& Rendering;
		const EReadbackStaging Layout;
		std::vector<uint8_t> Staging;
		FIntPoint StagingExtent; // pixels; 0 x 0 until the first copy
		int32_t RowPitchInPixels = 0;
		uint64_t ReadyAtFrame = 0;
		bool bEnqueued = false;
		bool bCopyFailed = false; // its staging rows could not be allocated
		bool bLocked = false;
	};
}

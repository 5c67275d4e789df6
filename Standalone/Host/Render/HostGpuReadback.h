#pragma once

#include "Core/Capture/GpuTextureReadback.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvix::Host
{
	class FHostRenderingServices;

	// A GPU readback whose copy becomes ready a set number of presented frames after it was
	// enqueued, with rows padded as the rendering services say (64 pixels, as staging textures
	// are, unless a test chooses otherwise), in the staging layout they say. As the engine's, its
	// staging is made at the first copy and kept. Rendering thread only.
	class FHostGpuReadback final : public IOrvixGpuTextureReadback
	{
	public:
		// Rendering outlives the readback.
		explicit FHostGpuReadback(FHostRenderingServices& InRendering);
		~FHostGpuReadback() override;

		void EnqueueCopy(IOrvixRhiCommandList& CommandList, IOrvixRhiTexture& Source, FIntPoint SourcePosition, FIntPoint Size) override;
		EReadbackStaging GetStagingLayout() const override { return Layout; }
		bool IsReady() override;
		const void* Lock(int32_t& OutRowPitchInPixels, int32_t& OutRows) override;
		void Unlock() override;

	private:
		size_t StoredPitchPixels() const;

		FHostRenderingServices& Rendering;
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

#pragma once

#include "Core/Capture/GpuTextureReadback.h"

#include <cstdint>
#include <vector>

namespace Orvix::Host
{
	class FHostRenderingServices;

	// A GPU readback whose copy becomes ready a set number of presented frames after it was
	// enqueued, with rows padded as the rendering services say (64 pixels, as staging textures
	// are, unless a test chooses otherwise). Rendering thread only.
	class FHostGpuReadback final : public IOrvixGpuTextureReadback
	{
	public:
		// Rendering outlives the readback.
		explicit FHostGpuReadback(FHostRenderingServices& InRendering);
		~FHostGpuReadback() override;

		void EnqueueCopy(IOrvixRhiCommandList& CommandList, IOrvixRhiTexture& Source, FIntPoint SourcePosition, FIntPoint Size) override;
		bool IsReady() override;
		const void* Lock(int32_t& OutRowPitchInPixels) override;
		void Unlock() override;

	private:
		FHostRenderingServices& Rendering;
		std::vector<uint8_t> Staging;
		int32_t RowPitchInPixels = 0;
		uint64_t ReadyAtFrame = 0;
		bool bEnqueued = false;
		bool bCopyFailed = false; // its staging rows could not be allocated
		bool bLocked = false;
	};
}

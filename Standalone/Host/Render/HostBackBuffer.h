#pragma once

#include "Core/Capture/Render/BackBufferCapture.h"

#include <cstdint>
#include <vector>

namespace Orvix::Host
{
	// The resource states the headless back buffer goes through, as a validation layer tracks
	// them.
	enum class EHostAccess : uint8_t
	{
		RTV,
		SRVGraphics, // as the engine before 5.5 hands a back buffer to its back-buffer event
		SRVMask, // every shader-resource state, as the render graph leaves it from 5.5
		CopySrc,
	};

	// A window's back buffer in the headless renderer. Rendering thread only. A multisampled
	// buffer keeps one resolved sample: nothing may copy from it anyway.
	class FHostBackBuffer final
	{
	public:
		const FOrvixBackBufferDesc& GetDesc() const { return Desc; }

		// Keeps the bytes when nothing changes. Throws std::bad_alloc, unchanged, when the new
		// bytes cannot be allocated.
		void Reshape(FIntPoint Extent, EPixelFormat Format, int32_t NumSamples);

		uint8_t* GetBytes() { return Bytes.data(); }
		const uint8_t* GetBytes() const { return Bytes.data(); }
		int32_t GetRowPitchBytes() const;

		// The state the last transition left (render target after each frame's present).
		EHostAccess GetAccess() const { return Access; }
		// As a validation layer: From must be the state the buffer is in.
		void Transition(EHostAccess From, EHostAccess To);

	private:
		FOrvixBackBufferDesc Desc;
		std::vector<uint8_t> Bytes;
		EHostAccess Access = EHostAccess::RTV;
	};
}

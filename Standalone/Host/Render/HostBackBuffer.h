#pragma once

#include "Core/Capture/RhiCommandList.h"
#include "Core/Capture/RhiTexture.h"

#include <cstdint>
#include <vector>

namespace Orvix::Host
{
	// A window's back buffer in the headless renderer. Rendering thread only. A multisampled
	// buffer keeps one resolved sample: nothing may copy from it anyway.
	class FHostBackBuffer final : public IOrvixRhiTexture
	{
	public:
		FOrvixTextureDesc GetDesc() const override { return Desc; }

		// Keeps the bytes when nothing changes. Throws std::bad_alloc, unchanged, when the new
		// bytes cannot be allocated.
		void Reshape(FIntPoint Extent, EPixelFormat Format, int32_t NumSamples);

		uint8_t* GetBytes() { return Bytes.data(); }
		const uint8_t* GetBytes() const { return Bytes.data(); }
		int32_t GetRowPitchBytes() const;

		// The state the last transition left (render target after each frame's present).
		ERhiAccess GetAccess() const { return Access; }
		void SetAccess(ERhiAccess InAccess) { Access = InAccess; }

	private:
		FOrvixTextureDesc Desc;
		std::vector<uint8_t> Bytes;
		ERhiAccess Access = ERhiAccess::RTV;
	};
}

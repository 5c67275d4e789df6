#pragma once

#include <cstdint>

namespace Orvix
{
	class IOrvixRhiTexture;

	// The resource states the capture meets and moves the back buffer through (ERHIAccess).
	enum class ERhiAccess : uint8_t
	{
		Unknown,
		CopySrc,
		RTV,
		SRVGraphics,
		SRVMask, // every shader-resource state, as the render graph leaves a texture
		Present,
	};

	// The immediate RHI command list: commands are recorded in order. Rendering thread only.
	class IOrvixRhiCommandList
	{
	public:
		IOrvixRhiCommandList() = default;
		virtual ~IOrvixRhiCommandList() = default;
		IOrvixRhiCommandList(const IOrvixRhiCommandList&) = delete;
		IOrvixRhiCommandList& operator=(const IOrvixRhiCommandList&) = delete;

		// All subresources of Texture.
		virtual void Transition(IOrvixRhiTexture& Texture, ERhiAccess From, ERhiAccess To) = 0;
	};
}

#pragma once

#include <cstdint>

namespace Orvix
{
	// The engine's pixel formats that the capture names, with the engine's numbering so that the
	// Unreal module passes a format across as its 8-bit value; any other engine value passes
	// through unchanged and counts as unsupported.
	enum EPixelFormat : uint8_t
	{
		PF_Unknown = 0,
		PF_A32B32G32R32F = 1,
		PF_B8G8R8A8 = 2,
		PF_FloatRGBA = 10,
		PF_A2B10G10R10 = 18,
		PF_R8G8B8A8 = 37,
	};

	// The three formats the sender takes: four bytes a pixel.
	constexpr bool IsNdiSendableFormat(EPixelFormat Format)
	{
		return Format == PF_B8G8R8A8 || Format == PF_A2B10G10R10 || Format == PF_R8G8B8A8;
	}
}

/*
 * Holds a headless back buffer's bytes, its description and its tracked access state. Reshape
 * reallocates zeroed bytes only when the extent, format or sample count changes; Transition
 * asserts the expected state before moving to the new one.
 */
#include "Host/Render/HostBackBuffer.h"

#include "Core/Platform/OrvixAssert.h"
#include "Host/Render/PixelEncoding.h"

namespace Orvix::Host
{
	void FHostBackBuffer::Reshape(FIntPoint Extent, EPixelFormat Format, int32_t NumSamples)
	{
		if (Desc.Extent == Extent && Desc.Format == Format && Desc.NumSamples == NumSamples)
		{
			return;
		}
		// The bytes first: when they cannot be allocated, the description still matches the old ones.
		Bytes.assign(static_cast<size_t>(Extent.X) * static_cast<size_t>(BytesPerPixel(Format)) * static_cast<size_t>(Extent.Y), 0);
		Desc.Extent = Extent;
		Desc.Format = Format;
		Desc.NumSamples = NumSamples;
	}

	int32_t FHostBackBuffer::GetRowPitchBytes() const
	{
		return Desc.Extent.X * BytesPerPixel(Desc.Format);
	}

	void FHostBackBuffer::Transition(EHostAccess From, EHostAccess To)
	{
		ORVIX_ASSERT(From == Access);
		Access = To;
	}
}

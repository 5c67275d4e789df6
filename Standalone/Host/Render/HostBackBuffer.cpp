#include "Host/Render/HostBackBuffer.h"

#include "Host/Render/PixelEncoding.h"

namespace Orvix::Host
{
	void FHostBackBuffer::Reshape(FIntPoint Extent, EPixelFormat Format, int32_t NumSamples)
	{
		if (Desc.Extent == Extent && Desc.Format == Format && Desc.NumSamples == NumSamples)
		{
			return;
		}
		Desc.Extent = Extent;
		Desc.Format = Format;
		Desc.NumSamples = NumSamples;
		Bytes.assign(static_cast<size_t>(GetRowPitchBytes()) * static_cast<size_t>(Extent.Y), 0);
	}

	int32_t FHostBackBuffer::GetRowPitchBytes() const
	{
		return Desc.Extent.X * BytesPerPixel(Desc.Format);
	}
}

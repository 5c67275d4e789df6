#include "Host/Render/HostGpuReadback.h"

#include "Core/Platform/OrvixAssert.h"
#include "Host/Render/HostBackBuffer.h"
#include "Host/Render/HostRenderingServices.h"
#include "Host/Render/PixelEncoding.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Orvix::Host
{
	FHostGpuReadback::FHostGpuReadback(FHostRenderingServices& InRendering) : Rendering(InRendering)
	{
		Rendering.OnReadbackCreated();
	}

	FHostGpuReadback::~FHostGpuReadback()
	{
		ORVIX_ASSERT(!bLocked);
		Rendering.OnReadbackDestroyed();
	}

	void FHostGpuReadback::EnqueueCopy(
		IOrvixRhiCommandList& /*CommandList*/, IOrvixRhiTexture& Source, FIntPoint SourcePosition, FIntPoint Size)
	{
		const FHostBackBuffer& BackBuffer = static_cast<const FHostBackBuffer&>(Source);
		const FOrvixTextureDesc Desc = BackBuffer.GetDesc();
		ORVIX_ASSERT(Desc.NumSamples == 1);
		ORVIX_ASSERT(BackBuffer.GetAccess() == ERhiAccess::CopySrc);
		ORVIX_ASSERT(SourcePosition.X >= 0 && SourcePosition.Y >= 0 && Size.X > 0 && Size.Y > 0);
		ORVIX_ASSERT(SourcePosition.X + Size.X <= Desc.Extent.X && SourcePosition.Y + Size.Y <= Desc.Extent.Y);
		ORVIX_ASSERT(!bLocked);

		const size_t PixelBytes = static_cast<size_t>(BytesPerPixel(Desc.Format));
		RowPitchInPixels = Rendering.GetReadbackRowPitch(Size.X);
		// A reported pitch below the width still holds whole rows, so a reader that trusts it
		// reads garbage, never past the end.
		const size_t StoredPitchPixels = static_cast<size_t>((std::max)(RowPitchInPixels, Size.X));
		ReadyAtFrame = Rendering.GetPresentedFrames() + static_cast<uint64_t>(Rendering.GetReadbackLatencyFrames());
		bEnqueued = true;
		Rendering.OnCopyEnqueued();
		try
		{
			Staging.resize(StoredPitchPixels * PixelBytes * static_cast<size_t>(Size.Y));
			bCopyFailed = false;
		}
		catch (const std::bad_alloc&)
		{
			// As a GPU copy that could not be made: it finishes, and locking it fails.
			std::vector<uint8_t>().swap(Staging);
			bCopyFailed = true;
			return;
		}
		const size_t SourcePitch = static_cast<size_t>(BackBuffer.GetRowPitchBytes());
		for (int32_t Row = 0; Row < Size.Y; ++Row)
		{
			const uint8_t* From = BackBuffer.GetBytes() + static_cast<size_t>(SourcePosition.Y + Row) * SourcePitch +
				static_cast<size_t>(SourcePosition.X) * PixelBytes;
			std::memcpy(
				Staging.data() + static_cast<size_t>(Row) * StoredPitchPixels * PixelBytes, From, static_cast<size_t>(Size.X) * PixelBytes);
		}
	}

	bool FHostGpuReadback::IsReady()
	{
		return bEnqueued && Rendering.GetPresentedFrames() >= ReadyAtFrame;
	}

	const void* FHostGpuReadback::Lock(int32_t& OutRowPitchInPixels)
	{
		if (!IsReady() || bCopyFailed || Rendering.ShouldFailLock())
		{
			return nullptr;
		}
		bLocked = true;
		OutRowPitchInPixels = RowPitchInPixels;
		return Staging.data();
	}

	void FHostGpuReadback::Unlock()
	{
		ORVIX_ASSERT(bLocked);
		bLocked = false;
	}
}

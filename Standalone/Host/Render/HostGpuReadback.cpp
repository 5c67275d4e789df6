/*
 * Stands in for a GPU readback. EnqueueCopy copies rows from a back buffer into a staging vector
 * at once, but the readback reports ready only after a set number of presented frames, which the
 * capture renderer counts. Staging is sized at the first copy and reused after that. Lock hands
 * the staging out once it is ready, and Unlock must follow before another copy or before
 * destruction.
 */
#include "Host/Render/HostGpuReadback.h"

#include "Core/Platform/OrvixAssert.h"
#include "Host/Render/HostBackBuffer.h"
#include "Host/Render/HostCaptureRenderer.h"
#include "Host/Render/PixelEncoding.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Orvix::Host
{
	// The layout is fixed at construction, so a later staging setting affects only readbacks made
	// after it.
	FHostGpuReadback::FHostGpuReadback(FHostCaptureRenderer& InRendering) : Rendering(InRendering), Layout(InRendering.GetReadbackStaging())
	{
		Rendering.OnReadbackCreated();
	}

	FHostGpuReadback::~FHostGpuReadback()
	{
		ORVIX_ASSERT(!bLocked);
		Rendering.OnReadbackDestroyed();
	}

	void FHostGpuReadback::EnqueueCopy(const FHostBackBuffer& BackBuffer, FIntPoint SourcePosition, FIntPoint Size)
	{
		const FOrvixBackBufferDesc& Desc = BackBuffer.GetDesc();
		ORVIX_ASSERT(Desc.NumSamples == 1);
		ORVIX_ASSERT(BackBuffer.GetAccess() == EHostAccess::CopySrc);
		ORVIX_ASSERT(SourcePosition.X >= 0 && SourcePosition.Y >= 0 && Size.X > 0 && Size.Y > 0);
		ORVIX_ASSERT(SourcePosition.X + Size.X <= Desc.Extent.X && SourcePosition.Y + Size.Y <= Desc.Extent.Y);
		ORVIX_ASSERT(!bLocked);

		const size_t PixelBytes = static_cast<size_t>(BytesPerPixel(Desc.Format));
		// With latency 1 and 10 frames presented, IsReady turns true once the presented count
		// reaches 11.
		ReadyAtFrame = Rendering.GetPresentedFrames() + static_cast<uint64_t>(Rendering.GetReadbackLatencyFrames());
		bEnqueued = true;
		Rendering.OnCopyEnqueued();
		// The extent and pitch are chosen only here, so every later copy must fit the staging made
		// for the first one.
		if (Staging.empty())
		{
			StagingExtent = Layout == EReadbackStaging::SourceSized ? Desc.Extent : Size;
			RowPitchInPixels = Rendering.GetReadbackRowPitch(StagingExtent.X);
			try
			{
				// For example, a stored pitch of 128 pixels at 4 bytes per pixel over 50 rows
				// allocates 25600 bytes.
				Staging.resize(StoredPitchPixels() * PixelBytes * static_cast<size_t>(StagingExtent.Y));
				bCopyFailed = false;
			}
			catch (const std::bad_alloc&)
			{
				// As a GPU copy that could not be made: it finishes, and locking it fails.
				std::vector<uint8_t>().swap(Staging);
				bCopyFailed = true;
				return;
			}
		}
		// Source-sized staging keeps the copy at its source position. Copy-sized staging puts it
		// at the origin.
		const FIntPoint Corner = Layout == EReadbackStaging::SourceSized ? SourcePosition : FIntPoint(0, 0);
		// As a validation layer would: the staging made at the first copy must hold this one.
		ORVIX_ASSERT(Corner.X + Size.X <= StagingExtent.X && Corner.Y + Size.Y <= StagingExtent.Y);
		const size_t SourcePitch = static_cast<size_t>(BackBuffer.GetRowPitchBytes());
		const size_t StagingPitch = StoredPitchPixels() * PixelBytes;
		for (int32_t Row = 0; Row < Size.Y; ++Row)
		{
			const uint8_t* From = BackBuffer.GetBytes() + static_cast<size_t>(SourcePosition.Y + Row) * SourcePitch +
				static_cast<size_t>(SourcePosition.X) * PixelBytes;
			uint8_t* To = Staging.data() + static_cast<size_t>(Corner.Y + Row) * StagingPitch + static_cast<size_t>(Corner.X) * PixelBytes;
			std::memcpy(To, From, static_cast<size_t>(Size.X) * PixelBytes);
		}
	}

	size_t FHostGpuReadback::StoredPitchPixels() const
	{
		// A reported pitch below the width still holds whole rows, so a reader that trusts it
		// reads garbage, never past the end.
		return static_cast<size_t>((std::max)(RowPitchInPixels, StagingExtent.X));
	}

	bool FHostGpuReadback::IsReady() const
	{
		return bEnqueued && Rendering.GetPresentedFrames() >= ReadyAtFrame;
	}

	const void* FHostGpuReadback::Lock(int32_t& OutRowPitchInPixels, int32_t& OutRows)
	{
		if (!IsReady() || bCopyFailed || Rendering.ShouldFailLock())
		{
			return nullptr;
		}
		bLocked = true;
		// The reported pitch is returned, not the stored one, so a pitch below the width reaches
		// the reader unchanged.
		OutRowPitchInPixels = RowPitchInPixels;
		OutRows = StagingExtent.Y;
		return Staging.data();
	}

	void FHostGpuReadback::Unlock()
	{
		ORVIX_ASSERT(bLocked);
		bLocked = false;
	}
}

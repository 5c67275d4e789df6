/*
 * Runs on the rendering thread for each back buffer handed over. It first drains slots whose GPU
 * copy has reached the CPU and converts at most one for the sender. It then enqueues a copy of the
 * cropped viewport into the first idle slot. The game-thread setters publish the viewport and
 * timecode through atomics that are read here. Reset must run while no handler call is active,
 * because the slots are plain fields.
 */
#include "Core/Capture/Render/ReadbackRing.h"

#include "Core/Capture/PixelArray.h"
#include "Core/Capture/PixelConversion.h"
#include "Core/Capture/Render/CaptureRenderer.h"
#include "Core/Capture/Send/NdiPictureSender.h"
#include "Core/Platform/Log.h"
#include "Core/Platform/StringFormat.h"

#include <optional>
#include <utility>

namespace Orvix
{
	namespace
	{
		std::atomic<bool>& UnsupportedFormatWarned()
		{
			static std::atomic<bool> bWarned{false};
			return bWarned;
		}
	}

	void FOrvixReadbackRing::ResetUnsupportedFormatWarning()
	{
		UnsupportedFormatWarned().store(false);
	}

	void FOrvixReadbackRing::Reset_GameThread(const IOrvixCaptureRenderer& InRenderer)
	{
		Renderer = &InRenderer;
		Slots = {};
		SetViewport_GameThread(FIntPoint(0, 0), FIntPoint(0, 0));
		FrameTimecode.store(Ndi::SendTimecodeSynthesize);
	}

	void FOrvixReadbackRing::SetViewport_GameThread(FIntPoint Position, FIntPoint Size)
	{
		ViewportX.store(Position.X);
		ViewportY.store(Position.Y);
		ViewportWidth.store(Size.X);
		ViewportHeight.store(Size.Y);
	}

	void FOrvixReadbackRing::OnBackBufferReady_RenderThread(const FOrvixBackBufferDesc& BackBuffer, IOrvixBackBufferCapture& Capture)
	{
		// Multisampled back buffers return before collecting, so pending copies stay pending until
		// a single-sample buffer arrives.
		if (BackBuffer.NumSamples > 1)
		{
			return;
		}

		// Before the format check, so copies made before a format change still go out.
		CollectFinishedCopies_RenderThread(Capture);

		if (!IsNdiSendableFormat(BackBuffer.Format))
		{
			// exchange returns the previous value, so only the first caller in the process logs,
			// until the mark is cleared.
			if (!UnsupportedFormatWarned().exchange(true))
			{
				OrvixLog(LogOrvixNdi, ELogVerbosity::Warning,
					Printf("NDI: back buffer format %s is not supported (turn off HDR output)",
						Renderer->GetPixelFormatString(BackBuffer.Format).c_str()));
			}
			return;
		}

		int32_t Idle = -1;
		for (int32_t Index = 0; Index < SlotCount; ++Index)
		{
			if (!Slots[static_cast<size_t>(Index)].bPending)
			{
				Idle = Index;
				break;
			}
		}
		if (Idle < 0)
		{
			return;
		}

		const std::optional<FCaptureRect> Crop = ComputeCaptureCrop(
			BackBuffer.Extent, FIntPoint(ViewportX.load(), ViewportY.load()), FIntPoint(ViewportWidth.load(), ViewportHeight.load()));
		if (!Crop)
		{
			return;
		}
		Capture.CopyToSlot_RenderThread(Idle, *Crop);
		FSlot& Slot = Slots[static_cast<size_t>(Idle)];
		Slot.Size = Crop->Size;
		Slot.Format = BackBuffer.Format;
		// The timecode the game thread last set travels with this slot until the copy is
		// collected.
		Slot.Timecode = FrameTimecode.load();
		Slot.bPending = true;
	}

	void FOrvixReadbackRing::CollectFinishedCopies_RenderThread(IOrvixBackBufferCapture& Capture)
	{
		for (int32_t Index = 0; Index < SlotCount; ++Index)
		{
			FSlot& Slot = Slots[static_cast<size_t>(Index)];
			if (!Slot.bPending || !Capture.IsSlotReady_RenderThread(Index))
			{
				continue;
			}
			// This is cleared before the sender check, so a dropped copy still frees its slot for
			// the next back buffer.
			Slot.bPending = false;
			if (Sender.IsSending_RenderThread())
			{
				continue; // one send in flight at most: this copy is dropped unread
			}
			const FOrvixLockedCopy Copy = Capture.LockSlot_RenderThread(Index);
			if (Copy.Data == nullptr)
			{
				// A failed lock is left without an unlock, as the interface asks unlocking only
				// after a lock that gave data.
				continue;
			}
			const size_t Width = static_cast<size_t>(Slot.Size.X);
			const size_t Rows = static_cast<size_t>(Slot.Size.Y);
			// The size is width times four times rows: a 1920 x 1080 crop needs 8,294,400 bytes,
			// which is above the conversion's 4 MiB streaming threshold.
			FOrvixPixelArray Pixels(Width * 4 * Rows);
			EPixelFormat SentFormat = Slot.Format;
			if (Slot.Format == PF_A2B10G10R10)
			{
				// The 8-bit rewrite rides on the copy out of the readback: one pass over the pixels.
				CopyRowsA2B10G10R10ToBgrx(Copy.Data, Copy.RowPitchBytes, Pixels.data(), Width, Rows);
				SentFormat = PF_B8G8R8A8;
			}
			else
			{
				CopyRowsPacked(Copy.Data, Copy.RowPitchBytes, Pixels.data(), Width * 4, Rows);
			}
			// The pixels are already copied out, so the staging can be released before the send
			// starts.
			Capture.UnlockSlot_RenderThread(Index);
			Sender.Launch_RenderThread(std::move(Pixels), Slot.Size, SentFormat, Slot.Timecode);
		}
	}
}

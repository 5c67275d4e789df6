/*
 * Connects the renderer's back-buffer event to the core capture code. Construction registers with
 * the renderer. Each event exposes the buffer as Current while the handler runs, and the handler
 * copies regions into slots, polls them and locks their staging memory. StopCalls or the
 * destructor ends the registration, and the zeroed id makes a second call do nothing.
 */
#include "Host/Render/HostBackBufferCapture.h"

#include "Core/Platform/OrvixAssert.h"
#include "Host/Render/HostBackBuffer.h"
#include "Host/Render/HostCaptureRenderer.h"

#include <optional>
#include <utility>

namespace Orvix::Host
{
	FHostBackBufferCapture::FHostBackBufferCapture(
		FHostCaptureRenderer& InRenderer, FOrvixWindowKey InWindow, int32_t SlotCount, FOrvixBackBufferHandler InHandler)
		: Renderer(InRenderer), Handler(std::move(InHandler)), Slots(static_cast<size_t>(SlotCount))
	{
		Registration = Renderer.AddCapture(InWindow, *this);
	}

	FHostBackBufferCapture::~FHostBackBufferCapture()
	{
		StopCalls_GameThread();
	}

	void FHostBackBufferCapture::StopCalls_GameThread()
	{
		if (Registration != 0)
		{
			Renderer.RemoveCapture(Registration);
			Registration = 0;
		}
	}

	void FHostBackBufferCapture::OnBackBufferReady_RenderThread(FHostBackBuffer& BackBuffer)
	{
		// Current is set only for the handler call; a copy made outside that call fails the
		// assert.
		Current = &BackBuffer;
		Handler(BackBuffer.GetDesc(), *this);
		Current = nullptr;
	}

	void FHostBackBufferCapture::CopyToSlot_RenderThread(int32_t SlotIndex, const FCaptureRect& Rect)
	{
		ORVIX_ASSERT(Current != nullptr && SlotIndex >= 0 && SlotIndex < static_cast<int32_t>(Slots.size()));
		FSlot& Slot = Slots[static_cast<size_t>(SlotIndex)];
		const FOrvixBackBufferDesc& Desc = Current->GetDesc();
		const FReadbackShape Shape{Rect.Size, Desc.Extent, Desc.Format};
		if (Slot.Readback == nullptr || Slot.Shape != Shape)
		{
			// A new readback whenever the size, extent or format differs; a matching slot reuses
			// its readback.
			Slot.Readback = std::make_unique<FHostGpuReadback>(Renderer);
			Slot.Shape = Shape;
		}
		Slot.Copy = Rect;
		// Example: a buffer that arrives in SRVMask goes to CopySrc for the copy and back to
		// SRVMask, so the renderer finds the state it handed over.
		const EHostAccess Arrived = Current->GetAccess();
		Current->Transition(Arrived, EHostAccess::CopySrc);
		Slot.Readback->EnqueueCopy(*Current, Rect.Position, Rect.Size);
		Current->Transition(EHostAccess::CopySrc, Arrived);
	}

	bool FHostBackBufferCapture::IsSlotReady_RenderThread(int32_t SlotIndex)
	{
		const FSlot& Slot = Slots[static_cast<size_t>(SlotIndex)];
		return Slot.Readback != nullptr && Slot.Readback->IsReady();
	}

	FOrvixLockedCopy FHostBackBufferCapture::LockSlot_RenderThread(int32_t SlotIndex)
	{
		FSlot& Slot = Slots[static_cast<size_t>(SlotIndex)];
		int32_t RowPitchInPixels = 0;
		int32_t Rows = 0;
		const void* Data = Slot.Readback != nullptr ? Slot.Readback->Lock(RowPitchInPixels, Rows) : nullptr;
		if (Data == nullptr)
		{
			return FOrvixLockedCopy();
		}
		// The copy's start inside the staging memory; with no offset the lock is released at once,
		// so the slot is not left locked.
		const std::optional<size_t> Offset = FindCopyInStaging(Slot.Readback->GetStagingLayout(), Slot.Copy, RowPitchInPixels, Rows);
		if (!Offset)
		{
			Slot.Readback->Unlock();
			return FOrvixLockedCopy();
		}
		// The pitch is counted in 4-byte pixels: a 1024-pixel pitch gives 4096 bytes per row.
		return FOrvixLockedCopy{static_cast<const uint8_t*>(Data) + *Offset, static_cast<size_t>(RowPitchInPixels) * 4};
	}

	void FHostBackBufferCapture::UnlockSlot_RenderThread(int32_t SlotIndex)
	{
		Slots[static_cast<size_t>(SlotIndex)].Readback->Unlock();
	}
}

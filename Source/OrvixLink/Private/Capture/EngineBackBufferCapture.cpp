/*
 * Copies rectangles of one window's back buffer into GPU readback slots, driven by the Slate
 * renderer's back-buffer-ready event. The constructor subscribes to the event. Each event for the
 * matching window is described to the core's handler, which may copy a rectangle into a slot
 * during that call, and later polls, locks and unlocks the slot on the rendering thread. Current
 * holds the event's back buffer only while the handler runs, so copies work only from inside the
 * handler. StopCalls_GameThread unsubscribes, does nothing on a second call, and is also called by
 * the destructor.
 */
#include "Capture/EngineBackBufferCapture.h"

#include "CoreMinimal.h"
#include "Framework/Application/SlateApplication.h"
#include "RHI.h"
#include "RHICommandList.h"
#include "RHIGPUReadback.h"
#include "RHIResources.h"
#include "Rendering/SlateRenderer.h"
#include "Widgets/SWindow.h"
#if ORVIX_BACK_BUFFER_VIEWPORT_PROVIDER
#include "Slate/SlateViewportProvider.h"
#endif

#include <optional>
#include <utility>

namespace
{
	const TCHAR* const ReadbackName = TEXT("OrvixNdiReadback");

	// Chosen at build time: the locked staging is sized either to the whole source texture or to
	// the copied rectangle, and FindCopyInStaging computes the lock offset from this layout.
	constexpr Orvix::EReadbackStaging StagingLayout =
		ORVIX_READBACK_STAGING_AT_SOURCE ? Orvix::EReadbackStaging::SourceSized : Orvix::EReadbackStaging::CopySized;

	// The state the engine hands a back buffer to the event in, and goes on from afterwards.
	ERHIAccess BackBufferArrival()
	{
		return ORVIX_BACK_BUFFER_ARRIVES_SRV_MASK ? ERHIAccess::SRVMask : ERHIAccess::SRVGraphics;
	}

	// The 5.8 accessor's result, whichever reference form it takes.
	[[maybe_unused]] FRHITexture* ToTexture(FRHITexture* Texture)
	{
		return Texture;
	}

	[[maybe_unused]] FRHITexture* ToTexture(const FTextureRHIRef& Texture)
	{
		return Texture.GetReference();
	}
}

FEngineBackBufferCapture::FEngineBackBufferCapture(
	FSlateRenderer& InRenderer, Orvix::FOrvixWindowKey InWindow, int32_t SlotCount, Orvix::FOrvixBackBufferHandler InHandler)
	: Renderer(InRenderer), Window(InWindow), Handler(std::move(InHandler)), Slots(static_cast<size_t>(SlotCount))
{
	// Subscribes with a raw pointer, so the event must be removed before this object goes; the
	// destructor does that through StopCalls_GameThread.
	EventHandle = Renderer.OnBackBufferReadyToPresent().AddRaw(this, &FEngineBackBufferCapture::OnBackBufferReady);
}

FEngineBackBufferCapture::~FEngineBackBufferCapture()
{
	// The owner stops the calls and flushes rendering before this goes, so no call uses the slots.
	StopCalls_GameThread();
}

void FEngineBackBufferCapture::StopCalls_GameThread()
{
	// A second call returns here, because the handle is reset after the first removal.
	if (!EventHandle.IsValid())
	{
		return;
	}
	// A broadcast already under way on the rendering thread may still call (the 5.4+ event is
	// thread-safe, not synchronous); the owner's flush waits for it.
	if (FSlateApplication::IsInitialized() && FSlateApplication::Get().GetRenderer() == &Renderer)
	{
		// Removes the handler only while the application's Slate renderer is still this one;
		// otherwise the handle is dropped without touching Renderer.
		Renderer.OnBackBufferReadyToPresent().Remove(EventHandle);
	}
	EventHandle.Reset();
}

#if ORVIX_BACK_BUFFER_VIEWPORT_PROVIDER
void FEngineBackBufferCapture::OnBackBufferReady(SWindow& EventWindow, ISlateViewportProvider& Provider)
{
	Forward(EventWindow, ToTexture(Provider.GetBackBufferResource()));
}
#elif ORVIX_BACK_BUFFER_TEXTURE_REF
void FEngineBackBufferCapture::OnBackBufferReady(SWindow& EventWindow, const FTextureRHIRef& BackBuffer)
{
	Forward(EventWindow, BackBuffer.GetReference());
}
#else
void FEngineBackBufferCapture::OnBackBufferReady(SWindow& EventWindow, const FTexture2DRHIRef& BackBuffer)
{
	Forward(EventWindow, BackBuffer.GetReference());
}
#endif

void FEngineBackBufferCapture::Forward(SWindow& EventWindow, FRHITexture* BackBuffer)
{
	// Ignores events for other windows, compared by address, and events that carry no texture.
	if (static_cast<Orvix::FOrvixWindowKey>(&EventWindow) != Window || BackBuffer == nullptr)
	{
		return;
	}
	const FRHITextureDesc& Desc = BackBuffer->GetDesc();
	Orvix::FOrvixBackBufferDesc Described;
	Described.Extent = Orvix::FIntPoint(Desc.Extent.X, Desc.Extent.Y);
	Described.NumSamples = Desc.NumSamples;
	// The core numbers pixel formats as the engine does; unknown values pass through.
	Described.Format = static_cast<Orvix::EPixelFormat>(static_cast<uint8>(Desc.Format));
	// Current is set only around the handler call, so a CopyToSlot_RenderThread made from inside
	// the handler can reach the texture.
	Current = BackBuffer;
	Handler(Described, *this);
	Current = nullptr;
}

void FEngineBackBufferCapture::CopyToSlot_RenderThread(int32_t SlotIndex, const Orvix::FCaptureRect& Rect)
{
	FSlot& Slot = Slots[static_cast<size_t>(SlotIndex)];
	const FRHITextureDesc& Desc = Current->GetDesc();
	const Orvix::FReadbackShape Shape{
		Rect.Size, Orvix::FIntPoint(Desc.Extent.X, Desc.Extent.Y), static_cast<Orvix::EPixelFormat>(static_cast<uint8>(Desc.Format))};
	// Reuses the slot's readback while the copy size, source size and format stay the same; any
	// change builds a new readback. Example: a window resized from 1920x1080 to 1280x720 changes
	// the shape.
	if (!Slot.Readback || Slot.Shape != Shape)
	{
		Slot.Readback = std::make_unique<FRHIGPUTextureReadback>(FName(ReadbackName));
		Slot.Shape = Shape;
	}
	Slot.Copy = Rect;

	FRHICommandListImmediate& RHICmdList = FRHICommandListExecutor::GetImmediateCommandList();
	const ERHIAccess Arrived = BackBufferArrival();
	// The transition back after the copy restores the state the back buffer arrived in, which the
	// engine goes on from.
	RHICmdList.Transition(FRHITransitionInfo(Current, Arrived, ERHIAccess::CopySrc));
#if ORVIX_READBACK_COPY_AT_POSITION
	Slot.Readback->EnqueueCopy(
		RHICmdList, Current, FIntVector(Rect.Position.X, Rect.Position.Y, 0), 0, FIntVector(Rect.Size.X, Rect.Size.Y, 1));
#else
	// The rectangle's corners: top-left inclusive, bottom-right exclusive.
	Slot.Readback->EnqueueCopy(
		RHICmdList, Current, FResolveRect(Rect.Position.X, Rect.Position.Y, Rect.Position.X + Rect.Size.X, Rect.Position.Y + Rect.Size.Y));
#endif
	RHICmdList.Transition(FRHITransitionInfo(Current, ERHIAccess::CopySrc, Arrived));
}

bool FEngineBackBufferCapture::IsSlotReady_RenderThread(int32_t SlotIndex)
{
	const FSlot& Slot = Slots[static_cast<size_t>(SlotIndex)];
	// Ready only when a readback exists and its copy has finished; a slot that was never copied
	// into reads as not ready.
	return Slot.Readback && Slot.Readback->IsReady();
}

Orvix::FOrvixLockedCopy FEngineBackBufferCapture::LockSlot_RenderThread(int32_t SlotIndex)
{
	FSlot& Slot = Slots[static_cast<size_t>(SlotIndex)];
	if (!Slot.Readback)
	{
		return Orvix::FOrvixLockedCopy();
	}
	int32 RowPitchInPixels = 0;
	int32 Rows = 0;
	// Lock reports the row pitch in pixels and the row count; both are used to find the copied
	// rectangle inside the staging.
	const void* Data = Slot.Readback->Lock(RowPitchInPixels, &Rows);
	if (!Data)
	{
		return Orvix::FOrvixLockedCopy();
	}
	// Before 5.3 the staging is the back buffer's size and the lock gives its start.
	const std::optional<size_t> Offset = Orvix::FindCopyInStaging(StagingLayout, Slot.Copy, RowPitchInPixels, Rows);
	if (!Offset)
	{
		// Unlocks before failing so the readback is not left locked when the copy cannot be placed
		// in the staging.
		Slot.Readback->Unlock();
		return Orvix::FOrvixLockedCopy();
	}
	// The byte pitch assumes four bytes per pixel: a pitch of 1920 pixels gives 7680 bytes per
	// row.
	return Orvix::FOrvixLockedCopy{static_cast<const uint8_t*>(Data) + *Offset, static_cast<size_t>(RowPitchInPixels) * 4};
}

void FEngineBackBufferCapture::UnlockSlot_RenderThread(int32_t SlotIndex)
{
	// Call only after LockSlot_RenderThread has returned data for this slot.
	Slots[static_cast<size_t>(SlotIndex)].Readback->Unlock();
}

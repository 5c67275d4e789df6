#pragma once

#include "OrvixEngineVersion.h"

#include "CoreMinimal.h"
#include "RHI.h"

#include "Core/Capture/Render/BackBufferCapture.h"
#include "Core/Capture/Render/CaptureRenderer.h"
#include "Core/Capture/Render/ReadbackStaging.h"

#include <memory>
#include <vector>

class FRHIGPUTextureReadback;
class FRHITexture;
class FSlateRenderer;
class SWindow;
#if ORVIX_BACK_BUFFER_VIEWPORT_PROVIDER
class ISlateViewportProvider;
#endif

// One capture run of one window's back buffers, bound to the Slate renderer's back-buffer-ready
// event in the form of the engine version being built. Each slot is an FRHIGPUTextureReadback,
// made afresh when a copy no longer fits the staging its first copy made (that staging is kept by
// the engine). The back buffer is moved to CopySrc for each copy and handed back in the state it
// arrived in (SRVGraphics before 5.5, SRVMask from 5.5): the engine goes on from that state
// without a transition of its own. Game thread, except the event and the slot calls (rendering
// thread).
class FEngineBackBufferCapture final : public Orvix::IOrvixBackBufferCapture
{
public:
	// Renderer outlives the capture. Calls start at once.
	FEngineBackBufferCapture(
		FSlateRenderer& InRenderer, Orvix::FOrvixWindowKey InWindow, int32_t SlotCount, Orvix::FOrvixBackBufferHandler InHandler);
	~FEngineBackBufferCapture() override;

	void StopCalls_GameThread() override;
	void CopyToSlot_RenderThread(int32_t Slot, const Orvix::FCaptureRect& Rect) override;
	bool IsSlotReady_RenderThread(int32_t Slot) override;
	Orvix::FOrvixLockedCopy LockSlot_RenderThread(int32_t Slot) override;
	void UnlockSlot_RenderThread(int32_t Slot) override;

private:
	struct FSlot
	{
		std::unique_ptr<FRHIGPUTextureReadback> Readback;
		Orvix::FReadbackShape Shape;
		Orvix::FCaptureRect Copy;
	};

#if ORVIX_BACK_BUFFER_VIEWPORT_PROVIDER
	void OnBackBufferReady(SWindow& Window, ISlateViewportProvider& Provider);
#elif ORVIX_BACK_BUFFER_TEXTURE_REF
	void OnBackBufferReady(SWindow& Window, const FTextureRHIRef& BackBuffer);
#else
	void OnBackBufferReady(SWindow& Window, const FTexture2DRHIRef& BackBuffer);
#endif
	void Forward(SWindow& Window, FRHITexture* BackBuffer);

	FSlateRenderer& Renderer;
	// The window's address, as the event passes it; compared, never dereferenced.
	Orvix::FOrvixWindowKey Window;
	Orvix::FOrvixBackBufferHandler Handler;
	FDelegateHandle EventHandle;
	std::vector<FSlot> Slots;
	// The event's back buffer, during the handler call only.
	FRHITexture* Current = nullptr;
};

#pragma once

#include "Core/Capture/Render/BackBufferCapture.h"
#include "Core/Capture/Render/CaptureRenderer.h"
#include "Core/Capture/Render/ReadbackStaging.h"
#include "Host/Render/HostGpuReadback.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvix::Host
{
	class FHostBackBuffer;
	class FHostCaptureRenderer;

	// One capture run of a headless window, shaped as the engine's glue does it: each slot a GPU
	// readback, made afresh when a copy no longer fits its staging; the back buffer moved to
	// CopySrc for the copy and handed back in the state it arrived in.
	class FHostBackBufferCapture final : public IOrvixBackBufferCapture
	{
	public:
		// Renderer outlives the capture. Calls start at once.
		FHostBackBufferCapture(
			FHostCaptureRenderer& InRenderer, FOrvixWindowKey InWindow, int32_t SlotCount, FOrvixBackBufferHandler InHandler);
		~FHostBackBufferCapture() override;

		void StopCalls_GameThread() override;
		void CopyToSlot_RenderThread(int32_t Slot, const FCaptureRect& Rect) override;
		bool IsSlotReady_RenderThread(int32_t Slot) override;
		FOrvixLockedCopy LockSlot_RenderThread(int32_t Slot) override;
		void UnlockSlot_RenderThread(int32_t Slot) override;

		// From the renderer's back-buffer event.
		void OnBackBufferReady_RenderThread(FHostBackBuffer& BackBuffer);

	private:
		struct FSlot
		{
			std::unique_ptr<FHostGpuReadback> Readback;
			FReadbackShape Shape;
			FCaptureRect Copy;
		};

		FHostCaptureRenderer& Renderer;
		FOrvixBackBufferHandler Handler;
		std::vector<FSlot> Slots;
		uint64_t Registration = 0;
		// The event's back buffer, during the handler call only.
		FHostBackBuffer* Current = nullptr;
	};
}

#pragma once

#include "Core/Capture/Render/CaptureRenderer.h"
#include "Core/Capture/Render/ReadbackStaging.h"
#include "Host/Render/HostBackBuffer.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>

namespace Orvix::Host
{
	class FHostBackBufferCapture;
	class FHostRenderingThread;

	// The headless UI application's renderer as the picture output sees it: back-buffer captures
	// whose readbacks finish ReadbackLatencyFrames presented frames after their copy, and the
	// unbounded flush. What the engine version decides (the staging layout, the state a back
	// buffer arrives in) is set per test.
	class FHostCaptureRenderer final : public IOrvixCaptureRenderer
	{
	public:
		// RenderingThread outlives this object.
		explicit FHostCaptureRenderer(FHostRenderingThread& InRenderingThread, int32_t InReadbackLatencyFrames = 1);

		bool HasApplication() const override { return bApplication.load(); }
		std::unique_ptr<IOrvixBackBufferCapture> StartBackBufferCapture(
			FOrvixWindowKey Window, int32_t SlotCount, FOrvixBackBufferHandler Handler) override;
		void FlushRenderingCommands() override;
		std::string GetPixelFormatString(EPixelFormat Format) const override;

		// Rendering thread: the back buffer of Window is ready. Each capture of that window gets
		// it; one whose calls stopped while this runs may get it once more, as from the engine's
		// thread-safe event.
		void BroadcastBackBufferReady(FOrvixWindowKey Window, FHostBackBuffer& BackBuffer);

		// Game thread, from the capture: its calls start and stop.
		uint64_t AddCapture(FOrvixWindowKey Window, FHostBackBufferCapture& Capture);
		void RemoveCapture(uint64_t Handle);

		int32_t GetReadbackLatencyFrames() const { return ReadbackLatencyFrames; }
		// Rendering thread, after each window's back-buffer event.
		void OnFramePresented() { PresentedFrames.fetch_add(1); }
		uint64_t GetPresentedFrames() const { return PresentedFrames.load(); }

		// A host without a UI (a commandlet) has none.
		void SetApplicationPresent(bool bPresent) { bApplication.store(bPresent); }

		// What tests look at: captures receiving calls, readbacks alive and made so far, copies
		// enqueued, flushes.
		size_t GetHandlerCount() const;
		int64_t GetLiveReadbacks() const { return LiveReadbacks.load(); }
		int64_t GetReadbacksCreated() const { return ReadbacksCreated.load(); }
		int64_t GetCopiesEnqueued() const { return CopiesEnqueued.load(); }
		int64_t GetFlushCount() const { return FlushCount.load(); }

		// The row pitch later readbacks report: the copy's width rounded up to AlignmentPixels (at
		// least 1), plus ExtraPixels, which may be negative to stand for a broken driver's pitch.
		// Staging textures pad to 64 pixels by default.
		void SetReadbackRowPitch(int32_t AlignmentPixels, int32_t ExtraPixels);
		int32_t GetReadbackRowPitch(int32_t Width) const;

		// The staging layout of later readbacks: copy-sized (the engine from 5.3) by default,
		// source-sized as the engine's before.
		void SetReadbackStaging(EReadbackStaging Layout) { Staging.store(Layout); }
		EReadbackStaging GetReadbackStaging() const { return Staging.load(); }

		// The state back buffers arrive in at their event: SRVGraphics (the engine before 5.5) by
		// default, SRVMask as from 5.5. Whoever copies must hand them back so.
		void SetBackBufferArrival(EHostAccess Access) { Arrival.store(Access); }
		EHostAccess GetBackBufferArrival() const { return Arrival.load(); }

		// Makes every Lock fail while set, as a lost device would.
		void SetFailLocks(bool bFail) { bFailLocks.store(bFail); }
		bool ShouldFailLock() const { return bFailLocks.load(); }

		void OnReadbackCreated();
		void OnReadbackDestroyed() { LiveReadbacks.fetch_sub(1); }
		void OnCopyEnqueued() { CopiesEnqueued.fetch_add(1); }

	private:
		struct FRegistration
		{
			FOrvixWindowKey Window;
			FHostBackBufferCapture* Capture;
		};

		FHostRenderingThread& RenderingThread;
		const int32_t ReadbackLatencyFrames;
		mutable std::mutex Lock;
		std::map<uint64_t, FRegistration> Registrations;
		uint64_t NextHandle = 1;
		std::atomic<bool> bApplication{true};
		std::atomic<uint64_t> PresentedFrames{0};
		std::atomic<int64_t> LiveReadbacks{0};
		std::atomic<int64_t> ReadbacksCreated{0};
		std::atomic<int64_t> CopiesEnqueued{0};
		std::atomic<bool> bFailLocks{false};
		std::atomic<int32_t> RowAlignmentPixels{64};
		std::atomic<int32_t> RowExtraPixels{0};
		std::atomic<int64_t> FlushCount{0};
		std::atomic<EReadbackStaging> Staging{EReadbackStaging::CopySized};
		std::atomic<EHostAccess> Arrival{EHostAccess::SRVGraphics};
	};
}

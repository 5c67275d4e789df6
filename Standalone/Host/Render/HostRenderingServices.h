#pragma once

#include "Core/Capture/GpuTextureReadback.h"
#include "Core/Capture/RenderingServices.h"
#include "Host/Render/HostCommandList.h"

#include <atomic>
#include <cstdint>

namespace Orvix::Host
{
	class FHostRenderingThread;

	// The headless renderer's services: readbacks that finish ReadbackLatencyFrames presented
	// frames after their copy, the immediate command list and the bounded flush.
	class FHostRenderingServices final : public IOrvixRenderingServices
	{
	public:
		// RenderingThread outlives this object.
		explicit FHostRenderingServices(FHostRenderingThread& InRenderingThread, int32_t InReadbackLatencyFrames = 1);

		std::unique_ptr<IOrvixGpuTextureReadback> CreateTextureReadback(std::string_view Name) override;
		IOrvixRhiCommandList& GetImmediateCommandList() override { return CommandList; }
		void FlushRenderingCommands() override;
		std::string GetPixelFormatString(EPixelFormat Format) const override;

		int32_t GetReadbackLatencyFrames() const { return ReadbackLatencyFrames; }
		// Rendering thread, after each window's back-buffer event.
		void OnFramePresented() { PresentedFrames.fetch_add(1); }
		uint64_t GetPresentedFrames() const { return PresentedFrames.load(); }

		// What tests look at: readback objects alive and made so far, copies enqueued.
		int64_t GetLiveReadbacks() const { return LiveReadbacks.load(); }
		int64_t GetReadbacksCreated() const { return ReadbacksCreated.load(); }
		int64_t GetCopiesEnqueued() const { return CopiesEnqueued.load(); }
		uint64_t GetTransitionCount() const { return CommandList.GetTransitionCount(); }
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

		// Makes every Lock fail while set, as a lost device would.
		void SetFailLocks(bool bFail) { bFailLocks.store(bFail); }
		bool ShouldFailLock() const { return bFailLocks.load(); }

		void OnReadbackCreated();
		void OnReadbackDestroyed() { LiveReadbacks.fetch_sub(1); }
		void OnCopyEnqueued() { CopiesEnqueued.fetch_add(1); }

	private:
		FHostRenderingThread& RenderingThread;
		FHostCommandList CommandList;
		const int32_t ReadbackLatencyFrames;
		std::atomic<uint64_t> PresentedFrames{0};
		std::atomic<int64_t> LiveReadbacks{0};
		std::atomic<int64_t> ReadbacksCreated{0};
		std::atomic<int64_t> CopiesEnqueued{0};
		std::atomic<bool> bFailLocks{false};
		std::atomic<int32_t> RowAlignmentPixels{64};
		std::atomic<int32_t> RowExtraPixels{0};
		std::atomic<int64_t> FlushCount{0};
		std::atomic<EReadbackStaging> Staging{EReadbackStaging::CopySized};
	};
}

/*
 * Keeps a locked map from handles to back-buffer captures and passes each window's back-buffer
 * event to the captures of that window, while atomics count readbacks, copies, flushes and
 * presented frames for tests. Captures join through AddCapture and leave through RemoveCapture.
 * The rendering thread calls BroadcastBackBufferReady, then OnFramePresented. Readbacks read the
 * row pitch, staging layout and lock-failure setting when they are made, copied or locked.
 */
#include "Host/Render/HostCaptureRenderer.h"

#include "Host/Render/HostBackBufferCapture.h"
#include "Host/Render/HostRenderingThread.h"
#include "Host/Render/PixelEncoding.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Orvix::Host
{
	FHostCaptureRenderer::FHostCaptureRenderer(FHostRenderingThread& InRenderingThread, int32_t InReadbackLatencyFrames)
		: RenderingThread(InRenderingThread), ReadbackLatencyFrames(InReadbackLatencyFrames)
	{
	}

	std::unique_ptr<IOrvixBackBufferCapture> FHostCaptureRenderer::StartBackBufferCapture(
		FOrvixWindowKey Window, int32_t SlotCount, FOrvixBackBufferHandler Handler)
	{
		// With no application, no capture starts and the caller gets null.
		if (!bApplication.load())
		{
			return nullptr;
		}
		return std::make_unique<FHostBackBufferCapture>(*this, Window, SlotCount, std::move(Handler));
	}

	uint64_t FHostCaptureRenderer::AddCapture(FOrvixWindowKey Window, FHostBackBufferCapture& Capture)
	{
		std::lock_guard<std::mutex> Guard(Lock);
		// Handles start at 1 and only grow, so a removed handle is never given out again.
		const uint64_t Handle = NextHandle++;
		Registrations.emplace(Handle, FRegistration{Window, &Capture});
		return Handle;
	}

	void FHostCaptureRenderer::RemoveCapture(uint64_t Handle)
	{
		std::lock_guard<std::mutex> Guard(Lock);
		Registrations.erase(Handle);
	}

	size_t FHostCaptureRenderer::GetHandlerCount() const
	{
		std::lock_guard<std::mutex> Guard(Lock);
		return Registrations.size();
	}

	void FHostCaptureRenderer::BroadcastBackBufferReady(FOrvixWindowKey Window, FHostBackBuffer& BackBuffer)
	{
		// Called outside the lock, so a handler may start or stop captures.
		std::vector<FHostBackBufferCapture*> Snapshot;
		{
			std::lock_guard<std::mutex> Guard(Lock);
			for (const auto& [Handle, Registration] : Registrations)
			{
				if (Registration.Window == Window)
				{
					// Only the pointers are copied, so a capture removed after this snapshot is
					// taken may still be called once.
					Snapshot.push_back(Registration.Capture);
				}
			}
		}
		for (FHostBackBufferCapture* Capture : Snapshot)
		{
			Capture->OnBackBufferReady_RenderThread(BackBuffer);
		}
	}

	void FHostCaptureRenderer::FlushRenderingCommands()
	{
		FlushCount.fetch_add(1);
		// No time limit, as in the engine: the caller frees what the commands use once this returns.
		RenderingThread.FlushCompletely();
	}

	std::string FHostCaptureRenderer::GetPixelFormatString(EPixelFormat Format) const
	{
		return PixelFormatName(Format);
	}

	void FHostCaptureRenderer::SetReadbackRowPitch(int32_t AlignmentPixels, int32_t ExtraPixels)
	{
		RowAlignmentPixels.store((std::max)(AlignmentPixels, 1));
		RowExtraPixels.store(ExtraPixels);
	}

	int32_t FHostCaptureRenderer::GetReadbackRowPitch(int32_t Width) const
	{
		const int32_t Alignment = RowAlignmentPixels.load();
		// Rounds the width up to a multiple of the alignment, then adds the extra. Width 100 with
		// alignment 64 and extra 0 gives 128; with extra -8 it gives 120.
		return (Width + Alignment - 1) / Alignment * Alignment + RowExtraPixels.load();
	}

	void FHostCaptureRenderer::OnReadbackCreated()
	{
		LiveReadbacks.fetch_add(1);
		ReadbacksCreated.fetch_add(1);
	}
}

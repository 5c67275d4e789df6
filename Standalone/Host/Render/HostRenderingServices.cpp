/*
 * Provides the headless renderer's services: it creates readbacks, hands out the immediate command
 * list and waits on an unbounded flush. It also holds the counters and the pitch, layout and
 * lock-failure settings that tests set and readbacks read.
 */
#include "Host/Render/HostRenderingServices.h"

#include "Host/Render/HostGpuReadback.h"
#include "Host/Render/HostRenderingThread.h"
#include "Host/Render/PixelEncoding.h"

#include <algorithm>

namespace Orvix::Host
{
	FHostRenderingServices::FHostRenderingServices(FHostRenderingThread& InRenderingThread, int32_t InReadbackLatencyFrames)
		: RenderingThread(InRenderingThread), ReadbackLatencyFrames(InReadbackLatencyFrames)
	{
	}

	std::unique_ptr<IOrvixGpuTextureReadback> FHostRenderingServices::CreateTextureReadback(std::string_view /*Name*/)
	{
		return std::make_unique<FHostGpuReadback>(*this);
	}

	void FHostRenderingServices::FlushRenderingCommands()
	{
		// The count rises before the wait, so tests see the flush even while it is still blocked.
		FlushCount.fetch_add(1);
		// No time limit, as in the engine: the caller frees what the commands use once this returns.
		RenderingThread.FlushCompletely();
	}

	std::string FHostRenderingServices::GetPixelFormatString(EPixelFormat Format) const
	{
		return PixelFormatName(Format);
	}

	void FHostRenderingServices::SetReadbackRowPitch(int32_t AlignmentPixels, int32_t ExtraPixels)
	{
		RowAlignmentPixels.store((std::max)(AlignmentPixels, 1));
		RowExtraPixels.store(ExtraPixels);
	}

	int32_t FHostRenderingServices::GetReadbackRowPitch(int32_t Width) const
	{
		const int32_t Alignment = RowAlignmentPixels.load();
		// Width 100 with alignment 64 and extra 0 gives 128; with extra 16 it gives 144.
		return (Width + Alignment - 1) / Alignment * Alignment + RowExtraPixels.load();
	}

	void FHostRenderingServices::OnReadbackCreated()
	{
		LiveReadbacks.fetch_add(1);
		ReadbacksCreated.fetch_add(1);
	}
}

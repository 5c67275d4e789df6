#pragma once

#include "Core/Capture/PixelFormat.h"
#include "Core/Capture/Render/BackBufferCapture.h"
#include "Core/Capture/Render/CaptureCrop.h"
#include "Core/Math/IntPoint.h"
#include "Core/Ndi/OrvixNdiApi.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace Orvix
{
	class FOrvixNdiPictureSender;
	class IOrvixCaptureRenderer;

	// The rendering-thread part of the picture output: on each ready back buffer, collect the
	// finished copies (one goes to the sender, others are dropped while it sends), then copy the
	// viewport's part of the new back buffer into an idle slot of a three-slot ring. The GPU is
	// never waited for: with all slots pending, the back buffer is skipped.
	class FOrvixReadbackRing
	{
	public:
		static constexpr int32_t SlotCount = 3;

		// Sender outlives the ring.
		explicit FOrvixReadbackRing(FOrvixNdiPictureSender& InSender) : Sender(InSender) {}

		// Game thread, while no handler call runs: every slot idle, the viewport unmeasured, the
		// timecode left to the runtime. Renderer (outliving the run) names formats in warnings.
		void Reset_GameThread(const IOrvixCaptureRenderer& InRenderer);

		// Game thread: the viewport in back-buffer pixels; a size below 16 x 16 means the whole
		// back buffer.
		void SetViewport_GameThread(FIntPoint Position, FIntPoint Size);

		// Game thread: the timecode of the frame being drawn, carried with its copy.
		void SetFrameTimecode_GameThread(int64_t Timecode) { FrameTimecode.store(Timecode); }

		void OnBackBufferReady_RenderThread(const FOrvixBackBufferDesc& BackBuffer, IOrvixBackBufferCapture& Capture);

		// The unsupported-format warning is written once per process; a test that needs it again
		// clears the mark here.
		static void ResetUnsupportedFormatWarning();

	private:
		struct FSlot
		{
			FIntPoint Size; // of the copy last made, pixels
			EPixelFormat Format = PF_Unknown; // back-buffer format of that copy
			int64_t Timecode = Ndi::SendTimecodeSynthesize;
			bool bPending = false; // copied and not yet collected
		};

		void CollectFinishedCopies_RenderThread(IOrvixBackBufferCapture& Capture);

		FOrvixNdiPictureSender& Sender;
		const IOrvixCaptureRenderer* Renderer = nullptr;
		std::array<FSlot, SlotCount> Slots;
		// One by one, not as a group: the crop keeps any mix of two measurements inside the back
		// buffer.
		std::atomic<int32_t> ViewportX{0};
		std::atomic<int32_t> ViewportY{0};
		std::atomic<int32_t> ViewportWidth{0};
		std::atomic<int32_t> ViewportHeight{0};
		std::atomic<int64_t> FrameTimecode{Ndi::SendTimecodeSynthesize};
	};
}

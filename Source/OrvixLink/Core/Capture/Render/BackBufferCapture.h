#pragma once

#include "Core/Capture/PixelFormat.h"
#include "Core/Capture/Render/CaptureCrop.h"
#include "Core/Math/IntPoint.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Orvix
{
	// What the capture reads of a back buffer.
	struct FOrvixBackBufferDesc
	{
		FIntPoint Extent;
		int32_t NumSamples = 1;
		EPixelFormat Format = PF_Unknown;
	};

	// A slot's copy while locked: its first pixel, and the bytes from one row to the next.
	struct FOrvixLockedCopy
	{
		const uint8_t* Data = nullptr;
		size_t RowPitchBytes = 0;
	};

	// One run's capture of one window's back buffers into a ring of readback slots, the only way
	// the picture output reaches the GPU. The implementation keeps what the engine version
	// decides: resource transitions (the back buffer is handed back in the state it arrived in,
	// which the engine goes on from), the staging layout, and a new readback whenever a copy no
	// longer fits the staging an earlier copy made.
	class IOrvixBackBufferCapture
	{
	public:
		IOrvixBackBufferCapture() = default;
		virtual ~IOrvixBackBufferCapture() = default;
		IOrvixBackBufferCapture(const IOrvixBackBufferCapture&) = delete;
		IOrvixBackBufferCapture& operator=(const IOrvixBackBufferCapture&) = delete;

		// No handler call starts after this; one already running may finish, so flush rendering
		// before destroying the capture (which frees the slots).
		virtual void StopCalls_GameThread() = 0;

		// During a handler call: copies Rect of the back buffer being handed over into Slot,
		// replacing what the slot held.
		virtual void CopyToSlot_RenderThread(int32_t Slot, const FCaptureRect& Rect) = 0;

		// Never blocks: the slot's copy has reached the CPU.
		virtual bool IsSlotReady_RenderThread(int32_t Slot) = 0;

		// The ready copy of Slot, Rect's size; Data null when it cannot be read (the lock failed, or
		// the staging does not hold the copy). Unlock after every lock that gave data.
		virtual FOrvixLockedCopy LockSlot_RenderThread(int32_t Slot) = 0;
		virtual void UnlockSlot_RenderThread(int32_t Slot) = 0;
	};

	// Called on the rendering thread with each ready back buffer of the captured window (never
	// for a window without one) and the capture to copy it through.
	using FOrvixBackBufferHandler = std::function<void(const FOrvixBackBufferDesc& BackBuffer, IOrvixBackBufferCapture& Capture)>;
}

#pragma once

#include "Core/Capture/PixelArray.h"
#include "Core/Capture/PixelFormat.h"
#include "Core/Capture/Send/NdiSendEntries.h"
#include "Core/Math/IntPoint.h"
#include "Core/Ndi/OrvixNdiApi.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

namespace Orvix
{
	class IOrvixThreadPool;

	// The send worker of the picture output: the NDI runtime, the source, and one send in flight
	// at a time on a pool worker. Opened and closed on the game thread; frames arrive from the
	// rendering thread.
	class FOrvixNdiPictureSender
	{
	public:
		// Loads the runtime at the first open.
		FOrvixNdiPictureSender() = default;
		// With the NDI entries given instead of loaded: no runtime search ever runs.
		explicit FOrvixNdiPictureSender(const FOrvixNdiSendEntries& InEntries);
		~FOrvixNdiPictureSender();
		FOrvixNdiPictureSender(const FOrvixNdiPictureSender&) = delete;
		FOrvixNdiPictureSender& operator=(const FOrvixNdiPictureSender&) = delete;

		// Loads the runtime unless it is loaded; false with the reason in OutError.
		bool LoadRuntime_GameThread(std::string& OutError);

		// Announces the source InName at InFrameRate (within its limits), sending on InPool, which
		// outlives the source. The figures of the last run start afresh. False with the reason in
		// OutError; the runtime must be loaded.
		bool Open_GameThread(const std::string& InName, int32_t InFrameRate, IOrvixThreadPool& InPool, std::string& OutError);

		// Waits for the send in flight (never gives up: closing under a send would crash), then
		// closes the source, waiting at most CloseBoundSeconds for the runtime. Call once nothing
		// launches sends any more (the rendering thread flushed). Idle when closed.
		void Close_GameThread();

		bool IsOpen() const { return Source != nullptr; }

		// Rendering thread: a send is in flight, so a frame now would be dropped.
		bool IsSending_RenderThread() const { return bSending.load(); }

		// Rendering thread, while open and not sending: hands Width x Height tightly packed 8-bit
		// pixels of four bytes to a pool worker, which sends them.
		void Launch_RenderThread(FOrvixPixelArray&& Pixels, FIntPoint Size, EPixelFormat Format, int64_t Timecode);

		// Any thread: frames handed to NDI in the current or last run.
		int64_t GetFramesSent() const { return FramesSent.load(); }
		// Game thread: from the last open.
		int32_t GetFrameRate() const { return FrameRate; }
		const std::string& GetSourceName() const { return SourceName; }
		// Any thread: receivers taking the picture, as the runtime last said; -1 while unknown.
		int32_t GetReceiverCount() const { return ReceiverCount.load(); }
		bool IsOnProgram() const { return bOnProgram.load(); }
		bool IsOnPreview() const { return bOnPreview.load(); }

		// Longest Close waits for the runtime to close the source before leaving it open.
		static constexpr double CloseBoundSeconds = 2.0;

	private:
		void SendFrame_WorkerThread(FOrvixPixelArray&& Pixels, FIntPoint Size, EPixelFormat Format, int64_t Timecode);
		// After a send: the receivers and tally, at most once a second.
		void PollReceivers_WorkerThread();
		void WaitForTheSendInFlight_GameThread();
		void DestroySource_GameThread();

		FOrvixNdiSendEntries Entries;
		IOrvixThreadPool* Pool = nullptr;
		NDIlib_send_instance_t Source = nullptr;
		int32_t FrameRate = 50;
		std::string SourceName;
		std::atomic<bool> bSending{false};
		// The send task clears bSending under SendLock and notifies while holding it, so a close
		// may free this object as soon as its wait returns.
		std::mutex SendLock;
		std::condition_variable SendDone;
		std::atomic<int64_t> FramesSent{0};
		std::atomic<int32_t> ReceiverCount{-1};
		std::atomic<bool> bOnProgram{false};
		std::atomic<bool> bOnPreview{false};
		double NextReceiverPoll = 0.0; // sending thread only
	};
}

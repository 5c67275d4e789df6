#pragma once

#include "Core/Ndi/FrameBufferPool.h"
#include "Core/Platform/OrvixApi.h"
#include "Core/Platform/OrvixThread.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Orvix
{
	struct FNdiReceiveRuntime;

	// One talent's NDI video: a thread of its own ("OrvixNdiInput") finds the source whose name
	// ends with the wanted text, receives its video and keeps the newest frame as packed 8-bit
	// BGRA (alpha as sent) for the game thread. Nothing is logged; the status line says it all.
	class ORVIXLINK_API FOrvixNdiInput
	{
	public:
		// Starts the thread at once; the process-wide runtime is loaded on that thread.
		explicit FOrvixNdiInput(const std::string& InSourceName);

		// The same with a given runtime record, which must outlive this object (tests, tools), and
		// optionally a given way to start the thread.
		FOrvixNdiInput(const std::string& InSourceName, const FNdiReceiveRuntime& InRuntime, FThreadStart InStartThread = {});

		// Asks the thread to stop and joins it: returns within StopBoundSeconds (the longest
		// wait the thread makes in one NDI call) plus the tear-down of its NDI objects.
		~FOrvixNdiInput();

		FOrvixNdiInput(const FOrvixNdiInput&) = delete;
		FOrvixNdiInput& operator=(const FOrvixNdiInput&) = delete;

		// Game thread. When a frame of at least 16x16 was published since the last fetch, hands it
		// over in OutBytes (Width * Height * 4 bytes, BGRA rows without gaps; shared, not copied)
		// and returns true; otherwise returns false and leaves the outputs untouched. Also retries
		// a thread the system refused to start, once a second.
		bool Fetch(FOrvixFrameBytes& OutBytes, int32_t& OutWidth, int32_t& OutHeight);

		// Seconds of FClock since the last publish; 1000000000.0 when nothing was ever published.
		double SecondsSinceFrame() const;

		std::string GetStatus() const;

		// Asks the thread to end after its current wait; does not wait for it.
		void Stop();

		// The longest single wait of the thread, so the longest a stop request waits for it.
		static constexpr double StopBoundSeconds = 0.1;

	private:
		void StartThread();
		void Run();
		void SetStatus(const std::string& NewStatus);
		void Publish(std::shared_ptr<std::vector<uint8_t>>& Work, int32_t Width, int32_t Height, double Now);
		bool WaitForSources(const FNdiReceiveRuntime& Runtime, void* Finder) const; // Finder: NDIlib_find_instance_t
		void WaitUnlessStopped(double UntilSeconds) const;
		bool IsStopRequested() const { return bStopRequested.load(); }

		const std::string SourceName;
		// Null: the process-wide runtime, loaded on the thread.
		const FNdiReceiveRuntime* const RuntimeOverride;
		const FThreadStart StartThreadWith;
		FOrvixThread Thread;
		// Game thread only: when to try again to start a thread the system refused.
		double NextStartAttempt = 0.0;
		std::atomic<bool> bStopRequested{false};
		// Wakes the thread's timed waits at once when a stop is asked; taken on its own.
		mutable std::mutex StopLock;
		mutable std::condition_variable StopSignal;

		// Frame storage the receiver's thread repacks into; handed frames come back to it.
		FFrameBufferPool Buffers;

		// Guards the frame slot and the status; held for a swap, a string or a subtraction, never
		// across an NDI call or a sleep.
		mutable std::mutex Lock;
		std::shared_ptr<std::vector<uint8_t>> FrameBytes;
		int32_t FrameWidth = 0;
		int32_t FrameHeight = 0;
		bool bNewFrame = false;
		double LastFrameTime = 0.0;
		std::string Status = "Starting";
	};
}

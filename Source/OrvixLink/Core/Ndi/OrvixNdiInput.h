#pragma once

#include "Core/Platform/OrvixApi.h"
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Orvix
{
	struct FNdiReceiveRuntime;

	// One talent's NDI video: a thread of its own ("OrvixNdiInput") finds the source whose name
	// ends with the wanted text, receives its video and keeps the newest frame as packed 8-bit
	// BGRA (straight alpha) for the game thread. Nothing is logged; the status line says it all.
	class ORVIXLINK_API FOrvixNdiInput
	{
	public:
		// Starts the thread at once; the process-wide runtime is loaded on that thread.
		explicit FOrvixNdiInput(const std::string& InSourceName);

		// The same with a given runtime record, which must outlive this object (tests, tools).
		FOrvixNdiInput(const std::string& InSourceName, const FNdiReceiveRuntime& InRuntime);

		// Asks the thread to stop and joins it: blocks for at most the thread's current wait
		// (about 0.5 s) plus the tear-down of its NDI objects.
		~FOrvixNdiInput();

		FOrvixNdiInput(const FOrvixNdiInput&) = delete;
		FOrvixNdiInput& operator=(const FOrvixNdiInput&) = delete;

		// Game thread. When a frame of at least 16x16 was published since the last fetch, copies
		// it into OutBytes (Width * Height * 4 bytes, BGRA rows without gaps) and returns true;
		// otherwise returns false and leaves the outputs untouched.
		bool Fetch(std::vector<uint8_t>& OutBytes, int32_t& OutWidth, int32_t& OutHeight);

		// Seconds of FClock since the last publish; 1000000000.0 when nothing was ever published.
		double SecondsSinceFrame() const;

		std::string GetStatus() const;

		// Asks the thread to end after its current wait; does not wait for it.
		void Stop();

	private:
		void Run();
		void SetStatus(const std::string& NewStatus);
		void Publish(std::vector<uint8_t>& WorkBuffer, int32_t Width, int32_t Height, double Now);
		void SleepUnlessStopped(double Seconds) const;

		const std::string SourceName;
		// Null: the process-wide runtime, loaded on the thread.
		const FNdiReceiveRuntime* const RuntimeOverride;
		std::thread Thread;
		std::atomic<bool> bStopRequested{false};

		// Guards the frame slot and the status; held for a swap, a string or a copy, never
		// across an NDI call or a sleep.
		mutable std::mutex Lock;
		std::vector<uint8_t> FrameBytes;
		int32_t FrameWidth = 0;
		int32_t FrameHeight = 0;
		bool bNewFrame = false;
		double LastFrameTime = 0.0;
		std::string Status = "Starting";
	};
}

/*
 * Runs one NDI receive loop on a worker thread and hands its newest frame to the game thread. The
 * loop creates a finder, waits for sources in short slices, connects a receiver to the first
 * source that NdiSourceNameEndsWith matches, then captures with a short timeout, repacks each
 * usable video frame into a pooled buffer and publishes it by swapping it into the slot under
 * Lock. Fetch moves the buffer out of the slot, so each frame is handed over once and an unfetched
 * frame is overwritten by a newer one. The receiver is dropped on a capture error, a lost
 * connection or four seconds without a usable frame, and the search starts over; Stop ends the
 * loop through the atomic flag and StopSignal.
 */
#include "Core/Ndi/OrvixNdiInput.h"

#include "Core/Capture/NdiSourceName.h"
#include "Core/Ndi/NdiReceiveRuntime.h"
#include "Core/Ndi/NdiVideoFrameRepack.h"
#include "Core/Platform/Clock.h"
#include "Core/Platform/StringFormat.h"
#include "Core/Platform/ThreadName.h"

#include <algorithm>
#include <chrono>

namespace Orvix
{
	namespace
	{
		// The source wait is made in slices, so a stop request waits for one slice at most.
		constexpr uint32_t SourceWaitMilliseconds = 500;
		// Five slices of 100 ms make up SourceWaitMilliseconds, each a separate NDI call.
		constexpr uint32_t SourceWaitSliceMilliseconds = 100;
		constexpr uint32_t CaptureTimeoutMilliseconds = 100;
		constexpr double FinderRetrySeconds = 1.0;
		constexpr double ThreadRetrySeconds = 1.0;
		constexpr double SilenceSeconds = 4.0;
		constexpr double NeverSeconds = 1000000000.0;
		// Fetch refuses a slot narrower or shorter than this; before any publish both sides are 0.
		constexpr int32_t MinFetchSide = 16;
		// How often a wait on the core's clock looks at it again (a manual clock moves in jumps).
		constexpr auto ClockPollInterval = std::chrono::milliseconds(5);

		// Every blocking NDI call must fit in StopBoundSeconds, the bound the destructor promises;
		// 100 ms against 0.1 s passes exactly.
		static_assert(SourceWaitSliceMilliseconds <= FOrvixNdiInput::StopBoundSeconds * 1000.0);
		static_assert(CaptureTimeoutMilliseconds <= FOrvixNdiInput::StopBoundSeconds * 1000.0);
	}

	FOrvixNdiInput::FOrvixNdiInput(const std::string& InSourceName)
		: SourceName(InSourceName), RuntimeOverride(nullptr), StartThreadWith(&StartSystemThread)
	{
		StartThread();
	}

	FOrvixNdiInput::FOrvixNdiInput(const std::string& InSourceName, const FNdiReceiveRuntime& InRuntime, FThreadStart InStartThread)
		: SourceName(InSourceName), RuntimeOverride(&InRuntime),
		  StartThreadWith(InStartThread ? std::move(InStartThread) : FThreadStart(&StartSystemThread))
	{
		StartThread();
	}

	FOrvixNdiInput::~FOrvixNdiInput()
	{
		// The flag must be set before Join, or the loop would never see a reason to end.
		Stop();
		Thread.Join();
	}

	void FOrvixNdiInput::StartThread()
	{
		std::string Error;
		if (!StartThreadWith(
				Thread, [this] { Run(); }, Error))
		{
			// No thread, so nothing else writes the status now.
			SetStatus(Printf("The NDI receiver could not start a thread (%s): trying again", Error.c_str()));
			// Read only by Fetch, which retries once this time has passed.
			NextStartAttempt = FClock::Seconds() + ThreadRetrySeconds;
		}
	}

	bool FOrvixNdiInput::Fetch(FOrvixFrameBytes& OutBytes, int32_t& OutWidth, int32_t& OutHeight)
	{
		if (!Thread.IsStarted() && FClock::Seconds() >= NextStartAttempt)
		{
			StartThread();
		}

		std::shared_ptr<std::vector<uint8_t>> Taken;
		int32_t Width = 0;
		int32_t Height = 0;
		{
			std::lock_guard<std::mutex> Guard(Lock);
			// No new frame leaves the outputs as they were; a frame already fetched is not
			// returned twice.
			if (!bNewFrame || FrameWidth < MinFetchSide || FrameHeight < MinFetchSide)
			{
				return false;
			}
			// A hand-over: the slot gives its buffer away, the next publish fills another.
			Taken = std::move(FrameBytes);
			Width = FrameWidth;
			Height = FrameHeight;
			// The slot now holds a null buffer, so the next Publish hands null back to Run, which
			// then takes a fresh buffer from the pool.
			bNewFrame = false;
		}
		// The caller's previous frame is let go here, outside the lock.
		OutBytes = std::move(Taken);
		OutWidth = Width;
		OutHeight = Height;
		return true;
	}

	double FOrvixNdiInput::SecondsSinceFrame() const
	{
		std::lock_guard<std::mutex> Guard(Lock);
		// LastFrameTime stays 0 until the first publish, which is what gives NeverSeconds.
		return LastFrameTime > 0.0 ? FClock::Seconds() - LastFrameTime : NeverSeconds;
	}

	std::string FOrvixNdiInput::GetStatus() const
	{
		std::lock_guard<std::mutex> Guard(Lock);
		return Status;
	}

	void FOrvixNdiInput::Stop()
	{
		{
			std::lock_guard<std::mutex> Guard(StopLock);
			// Setting the flag under StopLock means a waiter between its check and wait_for cannot
			// miss the notify.
			bStopRequested.exchange(true);
		}
		StopSignal.notify_all();
	}

	void FOrvixNdiInput::SetStatus(const std::string& NewStatus)
	{
		std::lock_guard<std::mutex> Guard(Lock);
		Status = NewStatus;
	}

	void FOrvixNdiInput::Publish(std::shared_ptr<std::vector<uint8_t>>& Work, int32_t Width, int32_t Height, double Now)
	{
		// A swap keeps the game thread's wait constant; an unfetched frame becomes the next work buffer.
		std::lock_guard<std::mutex> Guard(Lock);
		// Either Work gets back the buffer of a frame never fetched, to be overwritten next, or
		// null after a fetch.
		FrameBytes.swap(Work);
		FrameWidth = Width;
		FrameHeight = Height;
		bNewFrame = true;
		LastFrameTime = Now;
	}

	bool FOrvixNdiInput::WaitForSources(const FNdiReceiveRuntime& Runtime, void* Finder) const
	{
		// Ends early on a stop request or as soon as the runtime reports sources; the caller reads
		// the current list either way.
		for (uint32_t Waited = 0; Waited < SourceWaitMilliseconds && !IsStopRequested(); Waited += SourceWaitSliceMilliseconds)
		{
			if (Runtime.FindWaitForSources(Finder, SourceWaitSliceMilliseconds))
			{
				return true;
			}
		}
		return false;
	}

	void FOrvixNdiInput::WaitUnlessStopped(double UntilSeconds) const
	{
		std::unique_lock<std::mutex> Guard(StopLock);
		// Polls every 5 ms so a manual clock's jump is seen, and returns at once on a stop.
		while (!bStopRequested.load() && FClock::Seconds() < UntilSeconds)
		{
			StopSignal.wait_for(Guard, ClockPollInterval);
		}
	}

	void FOrvixNdiInput::Run()
	{
		SetCurrentThreadName("OrvixNdiInput");

		const FNdiReceiveRuntime& Runtime = RuntimeOverride ? *RuntimeOverride : GetNdiReceiveRuntime();
		// Without a runtime the thread ends after reporting why in the status.
		if (!Runtime.bReady)
		{
			SetStatus(Runtime.Error);
			return;
		}

		NDIlib_find_instance_t Finder = nullptr;
		NDIlib_recv_instance_t Receiver = nullptr;
		std::shared_ptr<std::vector<uint8_t>> Work;
		double LastGoodTime = 0.0;
		// The runtime reconnects a lost source by itself, reporting no frames meanwhile; its
		// connection count going to 0 is what says the source is gone.
		bool bReceiverWasConnected = false;

		while (!IsStopRequested())
		{
			if (!Receiver)
			{
				if (!Finder)
				{
					NDIlib_find_create_t FindSettings{};
					FindSettings.show_local_sources = true;
					FindSettings.p_groups = nullptr;
					FindSettings.p_extra_ips = nullptr;
					Finder = Runtime.FindCreateV2(&FindSettings);
					// The wait before the next try is cut short by Stop.
					if (!Finder)
					{
						SetStatus("NDI could not look for sources");
						WaitUnlessStopped(FClock::Seconds() + FinderRetrySeconds);
						continue;
					}
				}

				WaitForSources(Runtime, Finder);
				uint32_t SourceCount = 0;
				const NDIlib_source_t* Sources = Runtime.FindGetCurrentSources(Finder, &SourceCount);
				// Every entry: on a large facility's network the talent may come after hundreds of others.
				const uint32_t Looked = Sources ? SourceCount : 0;
				for (uint32_t Index = 0; Index < Looked; ++Index)
				{
					const NDIlib_source_t& Source = Sources[Index];
					const std::string FullName = Source.p_ndi_name ? Source.p_ndi_name : "";
					// Only a name that ends with SourceName is tried.
					if (!NdiSourceNameEndsWith(FullName, SourceName))
					{
						continue;
					}
					NDIlib_recv_create_v3_t ReceiveSettings{};
					ReceiveSettings.source_to_connect_to = Source;
					ReceiveSettings.color_format = Ndi::ColorFormatBgrxBgra;
					ReceiveSettings.bandwidth = Ndi::BandwidthHighest;
					ReceiveSettings.allow_video_fields = false;
					ReceiveSettings.p_ndi_recv_name = "Orvix Link";
					Receiver = Runtime.RecvCreateV3(&ReceiveSettings);
					if (Receiver)
					{
						SetStatus(Printf("Connected to %s", FullName.c_str()));
						LastGoodTime = FClock::Seconds();
						// Reset so a new receiver is not torn down before its first connection is
						// counted.
						bReceiverWasConnected = false;
					}
					// Only the first match is tried in a pass, even when it fails.
					break;
				}
				if (!Receiver)
				{
					SetStatus(Printf("Waiting for the NDI source %s", SourceName.c_str()));
					// The finder is kept, so the next pass goes straight to waiting for sources
					// again.
					continue;
				}
			}

			NDIlib_video_frame_v2_t Video{};
			const NDIlib_frame_type_e FrameType = Runtime.RecvCaptureV2(Receiver, &Video, nullptr, nullptr, CaptureTimeoutMilliseconds);
			const double Now = FClock::Seconds();
			if (FrameType == Ndi::FrameTypeError)
			{
				Runtime.RecvDestroy(Receiver);
				Receiver = nullptr;
				continue;
			}
			if (FrameType == Ndi::FrameTypeVideo)
			{
				if (IsUsableNdiVideoFrame(Video))
				{
					// For example 1920 x 1080 gives 8,294,400 bytes.
					const size_t Size = static_cast<size_t>(Video.xres) * static_cast<size_t>(Video.yres) * 4;
					// The same buffer is reused while the size stays the same; a resolution change
					// takes a new one from the pool.
					if (!Work || Work->size() != Size)
					{
						Work = Buffers.Take(Size);
					}
					RepackNdiVideoFrame(Video, *Work);
					Publish(Work, Video.xres, Video.yres, Now);
					LastGoodTime = Now;
				}
				Runtime.RecvFreeVideoV2(Receiver, &Video);
			}
			// This export may be absent; then only the silence rule notices a lost source.
			if (Runtime.RecvGetNoConnections)
			{
				const bool bConnected = Runtime.RecvGetNoConnections(Receiver) > 0;
				// Only a drop from connected to unconnected tears down; a receiver still waiting
				// for its first connection is left to the silence rule.
				if (!bConnected && bReceiverWasConnected)
				{
					Runtime.RecvDestroy(Receiver);
					Receiver = nullptr;
					SetStatus(Printf("Waiting for the NDI source %s", SourceName.c_str()));
					continue;
				}
				bReceiverWasConnected = bConnected;
			}
			// LastGoodTime is set at connect, so a new receiver has four seconds to deliver its
			// first usable frame.
			if (Now - LastGoodTime > SilenceSeconds)
			{
				Runtime.RecvDestroy(Receiver);
				Receiver = nullptr;
			}
		}

		if (Receiver)
		{
			Runtime.RecvDestroy(Receiver);
		}
		if (Finder)
		{
			Runtime.FindDestroy(Finder);
		}
	}
}

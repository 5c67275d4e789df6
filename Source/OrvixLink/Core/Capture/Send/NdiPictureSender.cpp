/*
 * Owns one NDI send source. The runtime is loaded once on the game thread, and Open creates the
 * source. Each launched frame is sent, and receivers are polled, on a pool thread. Close waits for
 * that send and then destroys the source within a time bound. bSending keeps at most one send in
 * flight: Launch asserts it is clear, so the caller checks IsSending first. Frame, receiver and
 * tally counters are atomics written by the worker. The destructor also calls Close, and a second
 * Close finds nothing to wait for or destroy.
 */
#include "Core/Capture/Send/NdiPictureSender.h"

#include "Core/Capture/NdiSourceName.h"
#include "Core/Capture/Send/NdiVideoFrame.h"
#include "Core/Capture/ThreadPool.h"
#include "Core/Ndi/NdiRuntimeLoader.h"
#include "Core/Ndi/NdiRuntimeSearch.h"
#include "Core/Platform/Clock.h"
#include "Core/Platform/Log.h"
#include "Core/Platform/OrvixAssert.h"
#include "Core/Platform/StringFormat.h"
#include "Core/Platform/ThreadName.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>

namespace Orvix
{
	namespace
	{
		// Open clamps any requested rate into this range: 240 becomes 120, and 0 becomes 10.
		constexpr int32_t MinFrameRate = 10;
		constexpr int32_t MaxFrameRate = 120;
		// Receivers and tally are queried at most once a second, and only after a send.
		constexpr double ReceiverPollSeconds = 1.0;
		// How often a close that still waits for a send says so.
		constexpr auto SendWaitReport = std::chrono::seconds(5);
		// So NDI tools show what the source is.
		const char* const ProductMetadata = "<ndi_product long_name=\"OrvixLink\" short_name=\"OrvixLink\" "
											"manufacturer=\"OrvixLink\" version=\"1.0\" model_name=\"OrvixLink\" session=\"default\"/>";

		// Outlives the sender when the runtime's destroy does not return in time.
		struct FCloseWait
		{
			std::mutex Lock;
			std::condition_variable Done;
			// This is set by the closing thread under Lock; the shared_ptr keeps the struct alive
			// for whichever thread finishes last.
			bool bClosed = false;
		};
	}

	FOrvixNdiPictureSender::FOrvixNdiPictureSender(const FOrvixNdiSendEntries& InEntries) : Entries(InEntries)
	{
	}

	FOrvixNdiPictureSender::~FOrvixNdiPictureSender()
	{
		Close_GameThread();
	}

	bool FOrvixNdiPictureSender::LoadRuntime_GameThread(std::string& OutError)
	{
		// A set SendVideoV2 marks a loaded runtime, so repeat calls return at once.
		if (Entries.SendVideoV2 != nullptr)
		{
			return true;
		}
		FNdiSendFunctions Functions;
		const FNdiRuntimeLoad Load = LoadNdiRuntime(FindNdiRuntimeLibrary(), Functions);
		Entries.LibraryHandle = Load.Handle;
		// Entries are kept only from a started load, so the next call after a failure loads afresh.
		if (Load.Result != ENdiRuntimeLoadResult::Started)
		{
			const std::string Text = NdiRuntimeLoadErrorText(Load);
			OutError = Load.Result == ENdiRuntimeLoadResult::NotFound ? Text + " and restart Unreal" : Text;
			return false;
		}
		Entries.Initialize = Functions.Initialize;
		Entries.SendCreate = Functions.SendCreate;
		Entries.SendDestroy = Functions.SendDestroy;
		Entries.SendVideoV2 = Functions.SendVideoV2;
		Entries.SendGetNoConnections = Functions.SendGetNoConnections;
		Entries.SendGetTally = Functions.SendGetTally;
		Entries.SendAddConnectionMetadata = Functions.SendAddConnectionMetadata;
		OrvixLog(LogOrvixNdi, ELogVerbosity::Log, Printf("NDI runtime: %s", Load.Path.c_str()));
		return true;
	}

	bool FOrvixNdiPictureSender::Open_GameThread(
		const std::string& InName, int32_t InFrameRate, IOrvixThreadPool& InPool, std::string& OutError)
	{
		// Requires a loaded runtime and no open source, so Close must run before the next Open.
		ORVIX_ASSERT(Entries.SendCreate != nullptr && Source == nullptr);
		SourceName = MakeNdiSourceName(InName);
		FrameRate = std::clamp(InFrameRate, MinFrameRate, MaxFrameRate);

		NDIlib_send_create_t Settings{};
		Settings.p_ndi_name = SourceName.c_str();
		Settings.p_groups = nullptr;
		// With neither clock set, the runtime does not pace sends to the frame rate; frames go out
		// as the ring delivers them.
		Settings.clock_video = false;
		Settings.clock_audio = false;
		Source = Entries.SendCreate(&Settings);
		if (Source == nullptr)
		{
			OutError = "NDI could not create the source";
			return false;
		}
		if (Entries.SendAddConnectionMetadata != nullptr)
		{
			NDIlib_metadata_frame_t Product{};
			Product.p_data = const_cast<char*>(ProductMetadata);
			Entries.SendAddConnectionMetadata(Source, &Product);
		}
		Pool = &InPool;
		FramesSent.store(0);
		// -1 marks "not polled yet"; a poll stores zero or more.
		ReceiverCount.store(-1);
		bOnProgram.store(false);
		bOnPreview.store(false);
		NextReceiverPoll = 0.0;
		return true;
	}

	void FOrvixNdiPictureSender::Launch_RenderThread(FOrvixPixelArray&& Pixels, FIntPoint Size, EPixelFormat Format, int64_t Timecode)
	{
		ORVIX_ASSERT(Pool != nullptr && !bSending.load());
		bSending.store(true);
		// The pixels move into the task's capture. bSending is cleared under SendLock so that a
		// waiting Close cannot miss the notify.
		Pool->Async([this, Frame = std::move(Pixels), Size, Format, Timecode]() mutable {
			SendFrame_WorkerThread(std::move(Frame), Size, Format, Timecode);
			PollReceivers_WorkerThread();
			std::lock_guard<std::mutex> Guard(SendLock);
			bSending.store(false);
			SendDone.notify_all();
		});
	}

	void FOrvixNdiPictureSender::SendFrame_WorkerThread(FOrvixPixelArray&& Pixels, FIntPoint Size, EPixelFormat Format, int64_t Timecode)
	{
		// A frame with positive area must hold at least width times height times four bytes.
		ORVIX_ASSERT(
			static_cast<int64_t>(Size.X) * Size.Y <= 0 || static_cast<int64_t>(Pixels.size()) >= static_cast<int64_t>(Size.X) * Size.Y * 4);
		NDIlib_video_frame_v2_t Frame = MakeNdiVideoFrame(Pixels.data(), Size.X, Size.Y, Format, FrameRate);
		Frame.timecode = Timecode;
		// Without an open source the frame is dropped and not counted.
		if (Source != nullptr && Entries.SendVideoV2 != nullptr)
		{
			Entries.SendVideoV2(Source, &Frame);
			FramesSent.fetch_add(1);
		}
	}

	void FOrvixNdiPictureSender::PollReceivers_WorkerThread()
	{
		const double Now = FClock::Seconds();
		if (Source == nullptr || Now < NextReceiverPoll)
		{
			return;
		}
		NextReceiverPoll = Now + ReceiverPollSeconds;
		if (Entries.SendGetNoConnections != nullptr)
		{
			// A negative count from the runtime is stored as 0.
			ReceiverCount.store((std::max)(Entries.SendGetNoConnections(Source, 0), 0));
		}
		if (Entries.SendGetTally != nullptr)
		{
			NDIlib_tally_t Tally{};
			Entries.SendGetTally(Source, &Tally, 0);
			bOnProgram.store(Tally.on_program);
			bOnPreview.store(Tally.on_preview);
		}
	}

	void FOrvixNdiPictureSender::Close_GameThread()
	{
		WaitForTheSendInFlight_GameThread();
		DestroySource_GameThread();
		Pool = nullptr;
	}

	void FOrvixNdiPictureSender::WaitForTheSendInFlight_GameThread()
	{
		if (bSending.load())
		{
			OrvixLog(LogOrvixNdi, ELogVerbosity::Verbose, "NDI: stopping, waiting for the frame being sent");
		}
		std::unique_lock<std::mutex> Guard(SendLock);
		// With a predicate, wait_for returns false only on timeout. The warning therefore repeats
		// every five seconds until the send returns; this wait has no give-up.
		while (!SendDone.wait_for(Guard, SendWaitReport, [this] { return !bSending.load(); }))
		{
			OrvixLog(LogOrvixNdi, ELogVerbosity::Warning, "NDI: stopping waits for the frame being sent, which has not returned yet");
		}
	}

	void FOrvixNdiPictureSender::DestroySource_GameThread()
	{
		if (Source != nullptr && Entries.SendDestroy != nullptr)
		{
			// The runtime's destroy can hang (seen under Wine); the game thread must not hang with it.
			auto Wait = std::make_shared<FCloseWait>();
			// Taken before the destroy starts, so the bound counts from the moment the runtime is asked.
			const double GiveUp = FClock::Seconds() + CloseBoundSeconds;
			// The destroy entry and the source are captured by value, because the thread may
			// outlive the sender when the wait gives up.
			std::thread([Destroy = Entries.SendDestroy, Closing = Source, Wait] {
				SetCurrentThreadName("OrvixNdiClose");
				Destroy(Closing);
				std::lock_guard<std::mutex> Guard(Wait->Lock);
				Wait->bClosed = true;
				Wait->Done.notify_all();
			}).detach();
			std::unique_lock<std::mutex> Guard(Wait->Lock);
			while (!Wait->bClosed && FClock::Seconds() < GiveUp)
			{
				// Short waits recheck the clock, so the bound holds even if no notify comes.
				Wait->Done.wait_for(Guard, std::chrono::milliseconds(10));
			}
			if (!Wait->bClosed)
			{
				OrvixLog(LogOrvixNdi, ELogVerbosity::Warning,
					Printf("NDI: the source \"%s\" did not close within %.0f s; it is left to close on its own", SourceName.c_str(),
						CloseBoundSeconds));
			}
		}
		// This is cleared even when the destroy is still running, so a later Open passes its
		// assert and creates a new source.
		Source = nullptr;
	}
}

#include "Core/Capture/OrvixNdiOutput.h"

#include "Core/Capture/NdiSourceName.h"
#include "Core/Capture/NdiVideoFrame.h"
#include "Core/Ndi/NdiRuntimeLoader.h"
#include "Core/Ndi/NdiRuntimeSearch.h"
#include "Core/Platform/Log.h"
#include "Core/Platform/OrvixAssert.h"
#include "Core/Platform/StringFormat.h"

#include "Core/Platform/Clock.h"
#include "Core/Platform/ThreadName.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace Orvix
{
	namespace
	{
		constexpr int32_t MinFrameRate = 10;
		constexpr int32_t MaxFrameRate = 120;
		constexpr double ReceiverPollSeconds = 1.0;
		// So NDI tools show what the source is.
		const char* const ProductMetadata = "<ndi_product long_name=\"OrvixLink\" short_name=\"OrvixLink\" "
											"manufacturer=\"OrvixLink\" version=\"1.0\" model_name=\"OrvixLink\" session=\"default\"/>";

		// Outlives the output when the runtime's destroy does not return in time.
		struct FCloseWait
		{
			std::mutex Lock;
			std::condition_variable Done;
			bool bClosed = false;
		};
	}

	FOrvixNdiOutput::FOrvixNdiOutput(const FOrvixCaptureEngine& InEngine) : Engine(InEngine)
	{
	}

	FOrvixNdiOutput::FOrvixNdiOutput(const FOrvixCaptureEngine& InEngine, const FOrvixNdiSendEntries& InEntries)
		: Engine(InEngine), NdiLibraryHandle(InEntries.LibraryHandle), NdiInitialize(InEntries.Initialize),
		  NdiSendCreate(InEntries.SendCreate), NdiSendDestroy(InEntries.SendDestroy), NdiSendSendVideoV2(InEntries.SendVideoV2),
		  NdiSendGetNoConnections(InEntries.SendGetNoConnections), NdiSendGetTally(InEntries.SendGetTally),
		  NdiSendAddConnectionMetadata(InEntries.SendAddConnectionMetadata)
	{
	}

	FOrvixNdiOutput::~FOrvixNdiOutput()
	{
		Stop();
	}

	void FOrvixNdiOutput::AttachEngine(const FOrvixCaptureEngine& InEngine)
	{
		Stop();
		Engine = InEngine;
	}

	std::string FOrvixNdiOutput::GetError() const
	{
		std::lock_guard<std::mutex> Guard(ErrorLock);
		return Error;
	}

	void FOrvixNdiOutput::SetError(std::string Text)
	{
		std::lock_guard<std::mutex> Guard(ErrorLock);
		Error = std::move(Text);
	}

	bool FOrvixNdiOutput::LoadRuntime()
	{
		if (NdiSendSendVideoV2 != nullptr)
		{
			return true;
		}
		FNdiSendFunctions Functions;
		const FNdiRuntimeLoad Load = LoadNdiRuntime(FindNdiRuntimeLibrary(), Functions);
		NdiLibraryHandle = Load.Handle;
		// Entries are kept only from a started load, so the next call after a failure loads afresh.
		if (Load.Result != ENdiRuntimeLoadResult::Started)
		{
			const std::string Text = NdiRuntimeLoadErrorText(Load);
			SetError(Load.Result == ENdiRuntimeLoadResult::NotFound ? Text + " and restart Unreal" : Text);
			return false;
		}
		NdiInitialize = Functions.Initialize;
		NdiSendCreate = Functions.SendCreate;
		NdiSendDestroy = Functions.SendDestroy;
		NdiSendSendVideoV2 = Functions.SendVideoV2;
		NdiSendGetNoConnections = Functions.SendGetNoConnections;
		NdiSendGetTally = Functions.SendGetTally;
		NdiSendAddConnectionMetadata = Functions.SendAddConnectionMetadata;
		OrvixLog(LogOrvixNdi, ELogVerbosity::Log, Printf("NDI runtime: %s", Load.Path.c_str()));
		return true;
	}

	bool FOrvixNdiOutput::CreateSender(const std::string& Name, int32_t RequestedFrameRate)
	{
		ORVIX_ASSERT(NdiSendCreate != nullptr);
		SourceName = MakeNdiSourceName(Name);
		FrameRate = std::clamp(RequestedFrameRate, MinFrameRate, MaxFrameRate);

		NDIlib_send_create_t Settings{};
		Settings.p_ndi_name = SourceName.c_str();
		Settings.p_groups = nullptr;
		Settings.clock_video = false;
		Settings.clock_audio = false;
		Sender = NdiSendCreate(&Settings);
		if (Sender == nullptr)
		{
			SetError("NDI could not create the source");
			return false;
		}
		if (NdiSendAddConnectionMetadata != nullptr)
		{
			NDIlib_metadata_frame_t Product{};
			Product.p_data = const_cast<char*>(ProductMetadata);
			NdiSendAddConnectionMetadata(Sender, &Product);
		}
		return true;
	}

	void FOrvixNdiOutput::SendFrame(FOrvixPixelArray&& Pixels, int32_t Width, int32_t Height, EPixelFormat Format, int64_t Timecode)
	{
		ORVIX_ASSERT(
			static_cast<int64_t>(Width) * Height <= 0 || static_cast<int64_t>(Pixels.size()) >= static_cast<int64_t>(Width) * Height * 4);
		NDIlib_video_frame_v2_t Frame = MakeNdiVideoFrame(Pixels.data(), Width, Height, Format, FrameRate);
		Frame.timecode = Timecode;
		if (Sender != nullptr && NdiSendSendVideoV2 != nullptr)
		{
			NdiSendSendVideoV2(Sender, &Frame);
			FramesSent.fetch_add(1);
		}
	}

	void FOrvixNdiOutput::PollReceivers()
	{
		const double Now = FClock::Seconds();
		if (Sender == nullptr || Now < NextReceiverPoll)
		{
			return;
		}
		NextReceiverPoll = Now + ReceiverPollSeconds;
		if (NdiSendGetNoConnections != nullptr)
		{
			ReceiverCount.store((std::max)(NdiSendGetNoConnections(Sender, 0), 0));
		}
		if (NdiSendGetTally != nullptr)
		{
			NDIlib_tally_t Tally{};
			NdiSendGetTally(Sender, &Tally, 0);
			bOnProgram.store(Tally.on_program);
			bOnPreview.store(Tally.on_preview);
		}
	}

	void FOrvixNdiOutput::DestroySender()
	{
		if (Sender != nullptr && NdiSendDestroy != nullptr)
		{
			// The runtime's destroy can hang (seen under Wine); the game thread must not hang with it.
			auto Wait = std::make_shared<FCloseWait>();
			// Taken before the destroy starts, so the bound counts from the moment the runtime is asked.
			const double GiveUp = FClock::Seconds() + CloseBoundSeconds;
			std::thread([Destroy = NdiSendDestroy, Closing = Sender, Wait] {
				SetCurrentThreadName("OrvixNdiClose");
				Destroy(Closing);
				std::lock_guard<std::mutex> Guard(Wait->Lock);
				Wait->bClosed = true;
				Wait->Done.notify_all();
			}).detach();
			std::unique_lock<std::mutex> Guard(Wait->Lock);
			while (!Wait->bClosed && FClock::Seconds() < GiveUp)
			{
				Wait->Done.wait_for(Guard, std::chrono::milliseconds(10));
			}
			if (!Wait->bClosed)
			{
				OrvixLog(LogOrvixNdi, ELogVerbosity::Warning,
					Printf("NDI: the source \"%s\" did not close within %.0f s; it is left to close on its own", SourceName.c_str(),
						CloseBoundSeconds));
			}
		}
		Sender = nullptr;
	}
}

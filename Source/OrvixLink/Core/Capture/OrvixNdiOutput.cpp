#include "Core/Capture/OrvixNdiOutput.h"

#include "Core/Capture/NdiSourceName.h"
#include "Core/Capture/NdiVideoFrame.h"
#include "Core/Ndi/NdiRuntimeLoader.h"
#include "Core/Ndi/NdiRuntimeSearch.h"
#include "Core/Platform/Log.h"
#include "Core/Platform/OrvixAssert.h"
#include "Core/Platform/StringFormat.h"

#include <algorithm>
#include <utility>

namespace Orvix
{
	namespace
	{
		constexpr int32_t MinFrameRate = 10;
		constexpr int32_t MaxFrameRate = 120;
	}

	FOrvixNdiOutput::FOrvixNdiOutput(const FOrvixCaptureEngine& InEngine) : Engine(InEngine)
	{
	}

	FOrvixNdiOutput::FOrvixNdiOutput(const FOrvixCaptureEngine& InEngine, const FOrvixNdiSendEntries& InEntries)
		: Engine(InEngine), NdiLibraryHandle(InEntries.LibraryHandle), NdiInitialize(InEntries.Initialize),
		  NdiSendCreate(InEntries.SendCreate), NdiSendDestroy(InEntries.SendDestroy), NdiSendSendVideoV2(InEntries.SendVideoV2)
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
		return true;
	}

	void FOrvixNdiOutput::SendFrame(FOrvixPixelArray&& Pixels, int32_t Width, int32_t Height, EPixelFormat Format)
	{
		ORVIX_ASSERT(
			static_cast<int64_t>(Width) * Height <= 0 || static_cast<int64_t>(Pixels.size()) >= static_cast<int64_t>(Width) * Height * 4);
		NDIlib_video_frame_v2_t Frame = MakeNdiVideoFrame(Pixels.data(), Width, Height, Format, FrameRate);
		if (Sender != nullptr && NdiSendSendVideoV2 != nullptr)
		{
			NdiSendSendVideoV2(Sender, &Frame);
			FramesSent.fetch_add(1);
		}
	}

	void FOrvixNdiOutput::DestroySender()
	{
		if (Sender != nullptr && NdiSendDestroy != nullptr)
		{
			NdiSendDestroy(Sender);
		}
		Sender = nullptr;
	}
}

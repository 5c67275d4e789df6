#include "Core/Capture/OrvixNdiOutput.h"

#include "Core/Capture/NdiSourceName.h"
#include "Core/Capture/NdiVideoFrame.h"
#include "Core/Ndi/NdiRuntimeSearch.h"
#include "Core/Platform/DynamicLibrary.h"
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
		const char* const RuntimeCouldNotStartText = "The NDI runtime could not start (old version? install NDI Tools 6)";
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
		const std::string Path = FindNdiRuntimeLibrary();
		if (Path.empty())
		{
			SetError(NdiRuntimeNotFoundText() + " and restart Unreal");
			return false;
		}
		// The library's own folder joins the DLL search only while it loads, so its dependencies
		// resolve beside it without widening the search for anything else.
		std::string SystemReason;
		void* Handle = FDynamicLibrary::Load(Path, /*bSearchItsFolder*/ true, SystemReason);
		NdiLibraryHandle = Handle;
		if (Handle == nullptr)
		{
			SetError(Printf("Could not load %s", Path.c_str()));
			return false;
		}
		NdiInitialize = reinterpret_cast<NDIlib_initialize_fn>(FDynamicLibrary::GetExport(Handle, "NDIlib_initialize"));
		NdiSendCreate = reinterpret_cast<NDIlib_send_create_fn>(FDynamicLibrary::GetExport(Handle, "NDIlib_send_create"));
		NdiSendDestroy = reinterpret_cast<NDIlib_send_destroy_fn>(FDynamicLibrary::GetExport(Handle, "NDIlib_send_destroy"));
		NdiSendSendVideoV2 =
			reinterpret_cast<NDIlib_send_send_video_v2_fn>(FDynamicLibrary::GetExport(Handle, "NDIlib_send_send_video_v2"));
		if (NdiInitialize != nullptr && NdiSendCreate != nullptr && NdiSendDestroy != nullptr && NdiSendSendVideoV2 != nullptr
			&& NdiInitialize())
		{
			OrvixLog(LogOrvixNdi, ELogVerbosity::Log, Printf("NDI runtime: %s", Path.c_str()));
			return true;
		}
		// Cleared so that the next call loads afresh.
		NdiSendSendVideoV2 = nullptr;
		SetError(RuntimeCouldNotStartText);
		return false;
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
		ORVIX_ASSERT(static_cast<int64_t>(Width) * Height <= 0 || static_cast<int64_t>(Pixels.size()) >= static_cast<int64_t>(Width) * Height * 4);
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

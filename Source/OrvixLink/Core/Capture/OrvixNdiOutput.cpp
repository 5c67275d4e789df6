#include "Core/Capture/OrvixNdiOutput.h"

#include "Core/Capture/NdiSourceName.h"
#include "Core/Capture/PixelConversion.h"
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
		const int64_t PixelCount = static_cast<int64_t>(Width) * Height;
		ORVIX_ASSERT(PixelCount <= 0 || static_cast<int64_t>(Pixels.size()) >= PixelCount * 4);

		NDIlib_FourCC_video_type_e FourCC = Ndi::FourCCBgrx;
		if (Format == PF_R8G8B8A8)
		{
			FourCC = Ndi::FourCCRgbx;
		}
		else if (Format == PF_A2B10G10R10 && PixelCount > 0)
		{
			ConvertA2B10G10R10ToBgrxInPlace(Pixels.data(), static_cast<size_t>(PixelCount));
		}

		NDIlib_video_frame_v2_t Frame{};
		Frame.xres = Width;
		Frame.yres = Height;
		Frame.FourCC = FourCC;
		Frame.frame_rate_N = FrameRate;
		Frame.frame_rate_D = 1;
		Frame.picture_aspect_ratio = static_cast<float>(Width) / static_cast<float>((std::max)(Height, 1));
		Frame.frame_format_type = Ndi::FrameFormatProgressive;
		Frame.timecode = Ndi::SendTimecodeSynthesize;
		Frame.p_data = Pixels.data();
		Frame.line_stride_in_bytes = Width * 4;
		Frame.p_metadata = nullptr;
		Frame.timestamp = 0;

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

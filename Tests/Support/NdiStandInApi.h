#pragma once

#include "Core/Ndi/NdiReceiveRuntime.h"
#include "Core/Ndi/NdiRuntimeLoader.h"
#include "Core/Ndi/NdiRuntimeSearch.h"
#include "Core/Ndi/OrvixNdiApi.h"
#include "Core/Platform/ProcessEnvironment.h"

#include <filesystem>
#include <random>
#include <string>

namespace Orvix::Testing
{
	// The stand-in's entry points, loaded from a folder as the search would find them.
	struct FNdiStandInApi
	{
		void* Library = nullptr;
		NDIlib_initialize_fn Initialize = nullptr;
		NDIlib_find_create_v2_fn FindCreate = nullptr;
		NDIlib_find_destroy_fn FindDestroy = nullptr;
		NDIlib_find_wait_for_sources_fn FindWait = nullptr;
		NDIlib_find_get_current_sources_fn FindGetSources = nullptr;
		NDIlib_recv_create_v3_fn RecvCreate = nullptr;
		NDIlib_recv_destroy_fn RecvDestroy = nullptr;
		NDIlib_recv_capture_v2_fn RecvCapture = nullptr;
		NDIlib_recv_free_video_v2_fn RecvFreeVideo = nullptr;
		NDIlib_send_create_fn SendCreate = nullptr;
		NDIlib_send_send_video_v2_fn SendVideo = nullptr;
		NDIlib_send_destroy_fn SendDestroy = nullptr;

		// Through the core's loader, as the plugin loads it; NDIlib_initialize runs when the
		// entries of a side are all there. False only when the library does not load.
		bool Load(const std::string& Path, std::string& OutError)
		{
			FNdiReceiveRuntime Receive;
			const FNdiRuntimeLoad Loaded = LoadNdiRuntime(Path, Receive);
			if (!Loaded.Handle)
			{
				OutError = NdiRuntimeLoadErrorText(Loaded) + " " + Loaded.SystemReason;
				return false;
			}
			FNdiSendFunctions Send;
			LoadNdiRuntime(Path, Send);
			Library = Loaded.Handle;
			Initialize = Receive.Initialize ? Receive.Initialize : Send.Initialize;
			FindCreate = Receive.FindCreateV2;
			FindDestroy = Receive.FindDestroy;
			FindWait = Receive.FindWaitForSources;
			FindGetSources = Receive.FindGetCurrentSources;
			RecvCreate = Receive.RecvCreateV3;
			RecvDestroy = Receive.RecvDestroy;
			RecvCapture = Receive.RecvCaptureV2;
			RecvFreeVideo = Receive.RecvFreeVideoV2;
			SendCreate = Send.SendCreate;
			SendVideo = Send.SendVideoV2;
			SendDestroy = Send.SendDestroy;
			return true;
		}
	};

	// A fresh announcement folder for this test, so parallel runs and other users never meet.
	inline std::string UseFreshAnnouncementFolder()
	{
		std::random_device Random;
		const std::filesystem::path Folder =
			std::filesystem::temp_directory_path() / ("orvix-ndi-test-" + std::to_string(Random()) + std::to_string(Random()));
		std::filesystem::create_directories(Folder);
		const std::string Text = Folder.string();
		SetProcessEnvironment("ORVIX_NDI_DIR", Text);
		return Text;
	}

	// A fresh announcement folder (returned), no injected failures, and the search pointed at
	// the stand-in in RuntimeFolder through NDI_RUNTIME_DIR_V6 alone.
	inline std::string UseStandInRuntime(const char* RuntimeFolder)
	{
		std::string AnnouncementFolder = UseFreshAnnouncementFolder();
		SetProcessEnvironment("ORVIX_NDI_FAIL", "");
		SetProcessEnvironment("NDI_RUNTIME_DIR_V5", "");
		SetProcessEnvironment("NDI_RUNTIME_DIR_V6", RuntimeFolder);
		return AnnouncementFolder;
	}

	// UseStandInRuntime, then the stand-in loaded and initialised through the real search.
	inline bool StartStandIn(FNdiStandInApi& Api, const char* Folder, std::string& OutAnnouncementFolder, std::string& OutError)
	{
		OutAnnouncementFolder = UseStandInRuntime(Folder);
		const std::string Path = FindNdiRuntimeLibrary();
		if (!Api.Load(Path, OutError) || !Api.Initialize || !Api.Initialize())
		{
			OutError = "cannot start the stand-in at '" + Path + "': " + OutError;
			return false;
		}
		return true;
	}

	inline NDIlib_video_frame_v2_t MakeVideoFrame(int Width, int Height, int FourCC, int Stride, uint8_t* Data, int64_t Timecode)
	{
		NDIlib_video_frame_v2_t Frame{};
		Frame.xres = Width;
		Frame.yres = Height;
		Frame.FourCC = FourCC;
		Frame.frame_rate_N = 60000;
		Frame.frame_rate_D = 1001;
		Frame.picture_aspect_ratio = 0.0f;
		Frame.frame_format_type = Ndi::FrameFormatProgressive;
		Frame.timecode = Timecode;
		Frame.p_data = Data;
		Frame.line_stride_in_bytes = Stride;
		return Frame;
	}
}

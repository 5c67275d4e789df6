/*
 * Each static member forwards to one private member of FOrvixNdiOutput, so a test can run the
 * load, create, send and destroy steps one at a time and then read back the source name, frame
 * rate and resize attempts they left. InstallRuntime is meant to come before these steps, standing
 * in for the runtime.
 */
#pragma once

#include "Core/Capture/OrvixNdiOutput.h"

namespace Orvix
{
	// The test seam of FOrvixNdiOutput: installs NDI entries without loading a library (as a
	// successful LoadRuntime would leave them) and reaches the private sender layer.
	class FOrvixNdiOutputTestAccess
	{
	public:
		static void InstallRuntime(FOrvixNdiOutput& Output, NDIlib_initialize_fn Initialize, NDIlib_send_create_fn Create,
			NDIlib_send_destroy_fn Destroy, NDIlib_send_send_video_v2_fn Send)
		{
			// A function-local static gives a handle that is non-null and lives for the whole
			// program; every output it is installed in shares the same address.
			static int FakeLibrary = 0;
			Output.NdiLibraryHandle = &FakeLibrary;
			Output.NdiInitialize = Initialize;
			Output.NdiSendCreate = Create;
			Output.NdiSendDestroy = Destroy;
			Output.NdiSendSendVideoV2 = Send;
		}

		static bool LoadRuntime(FOrvixNdiOutput& Output) { return Output.LoadRuntime(); }
		static bool CreateSender(FOrvixNdiOutput& Output, const std::string& Name, int32_t FrameRate)
		{
			return Output.CreateSender(Name, FrameRate);
		}
		static void SendFrame(FOrvixNdiOutput& Output, FOrvixPixelArray Pixels, int32_t Width, int32_t Height, EPixelFormat Format)
		{
			// The pixel array is moved into the output, so the caller's array is given up.
			Output.SendFrame(std::move(Pixels), Width, Height, Format);
		}
		static void DestroySender(FOrvixNdiOutput& Output) { Output.DestroySender(); }
		static const std::string& GetSourceName(const FOrvixNdiOutput& Output) { return Output.SourceName; }
		static int32_t GetFrameRate(const FOrvixNdiOutput& Output) { return Output.FrameRate; }
		static int32_t GetResizeAttempts(const FOrvixNdiOutput& Output) { return Output.ResizeAttempts; }
		// Loaded is judged by the send-video entry alone, so InstallRuntime with a null Send reads
		// as not loaded.
		static bool IsRuntimeLoaded(const FOrvixNdiOutput& Output) { return Output.NdiSendSendVideoV2 != nullptr; }
	};
}

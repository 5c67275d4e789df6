#include "Core/Ndi/NdiReceiveRuntime.h"

#include "Core/Ndi/NdiRuntimeSearch.h"
#include "Core/Platform/DynamicLibrary.h"
#include "Core/Platform/StringFormat.h"

#include <mutex>

namespace Orvix
{
	namespace
	{
		template <typename FunctionType>
		FunctionType LookUp(void* Handle, const char* Name)
		{
			return reinterpret_cast<FunctionType>(FDynamicLibrary::GetExport(Handle, Name));
		}
	}

	const std::string& NdiRuntimeStartFailedText()
	{
		static const std::string Text = "The NDI runtime could not start (old version? install NDI Tools 6)";
		return Text;
	}

	void LoadNdiReceiveRuntime(FNdiReceiveRuntime& Record, const std::string& Path)
	{
		if (Path.empty())
		{
			Record.Error = NdiRuntimeNotFoundText();
			return;
		}
		std::string LoadError;
		Record.DllHandle = FDynamicLibrary::Load(Path, false, LoadError);
		if (!Record.DllHandle)
		{
			Record.Error = Printf("Could not load %s", Path.c_str());
			return;
		}
		// All nine are looked up before any is tested: a runtime missing one never gets initialised.
		void* const Handle = Record.DllHandle;
		Record.Initialize = LookUp<NDIlib_initialize_fn>(Handle, "NDIlib_initialize");
		Record.FindCreateV2 = LookUp<NDIlib_find_create_v2_fn>(Handle, "NDIlib_find_create_v2");
		Record.FindDestroy = LookUp<NDIlib_find_destroy_fn>(Handle, "NDIlib_find_destroy");
		Record.FindWaitForSources = LookUp<NDIlib_find_wait_for_sources_fn>(Handle, "NDIlib_find_wait_for_sources");
		Record.FindGetCurrentSources = LookUp<NDIlib_find_get_current_sources_fn>(Handle, "NDIlib_find_get_current_sources");
		Record.RecvCreateV3 = LookUp<NDIlib_recv_create_v3_fn>(Handle, "NDIlib_recv_create_v3");
		Record.RecvDestroy = LookUp<NDIlib_recv_destroy_fn>(Handle, "NDIlib_recv_destroy");
		Record.RecvCaptureV2 = LookUp<NDIlib_recv_capture_v2_fn>(Handle, "NDIlib_recv_capture_v2");
		Record.RecvFreeVideoV2 = LookUp<NDIlib_recv_free_video_v2_fn>(Handle, "NDIlib_recv_free_video_v2");
		const bool bAllFound = Record.Initialize && Record.FindCreateV2 && Record.FindDestroy && Record.FindWaitForSources
			&& Record.FindGetCurrentSources && Record.RecvCreateV3 && Record.RecvDestroy && Record.RecvCaptureV2
			&& Record.RecvFreeVideoV2;
		if (bAllFound && Record.Initialize())
		{
			Record.bReady = true;
			return;
		}
		Record.Error = NdiRuntimeStartFailedText();
	}

	FNdiReceiveRuntime& GetNdiReceiveRuntime()
	{
		// Function-local statics: created once, thread-safely, on first use.
		static std::mutex LoadLock;
		static FNdiReceiveRuntime Record;
		std::lock_guard<std::mutex> Guard(LoadLock);
		if (!Record.bReady && Record.Error.empty())
		{
			LoadNdiReceiveRuntime(Record, FindNdiRuntimeLibrary());
		}
		return Record;
	}
}

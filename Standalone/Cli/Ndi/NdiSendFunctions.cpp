#include "Cli/Ndi/NdiSendFunctions.h"

#include "Core/Ndi/NdiRuntimeSearch.h"
#include "Core/Platform/DynamicLibrary.h"

namespace Orvix::Cli
{
	bool LoadNdiSendFunctions(FNdiSendFunctions& OutFunctions, std::string& OutError)
	{
		const std::string Path = FindNdiRuntimeLibrary();
		if (Path.empty())
		{
			OutError = NdiRuntimeNotFoundText();
			return false;
		}
		std::string LoadError;
		void* Library = FDynamicLibrary::Load(Path, true, LoadError);
		if (!Library)
		{
			OutError = "Could not load " + Path + " (" + LoadError + ")";
			return false;
		}
		FNdiSendFunctions Functions;
		Functions.Initialize = reinterpret_cast<NDIlib_initialize_fn>(FDynamicLibrary::GetExport(Library, "NDIlib_initialize"));
		Functions.SendCreate = reinterpret_cast<NDIlib_send_create_fn>(FDynamicLibrary::GetExport(Library, "NDIlib_send_create"));
		Functions.SendVideoV2 = reinterpret_cast<NDIlib_send_send_video_v2_fn>(FDynamicLibrary::GetExport(Library, "NDIlib_send_send_video_v2"));
		Functions.SendDestroy = reinterpret_cast<NDIlib_send_destroy_fn>(FDynamicLibrary::GetExport(Library, "NDIlib_send_destroy"));
		if (!Functions.Initialize || !Functions.SendCreate || !Functions.SendVideoV2 || !Functions.SendDestroy || !Functions.Initialize())
		{
			OutError = "The NDI runtime at " + Path + " could not start (old version? install NDI Tools 6)";
			return false;
		}
		OutFunctions = Functions;
		return true;
	}
}

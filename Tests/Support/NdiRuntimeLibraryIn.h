#pragma once

#include "Core/Ndi/NdiRuntimeSearch.h"
#include "Core/Platform/DynamicLibrary.h"

#include <optional>
#include <string>

namespace Orvix::Testing
{
	// The runtime library the search would pick if NDI_RUNTIME_DIR_V6 named Folder.
	inline std::string NdiRuntimeLibraryIn(const char* Folder)
	{
		return BuildNdiRuntimeCandidates(CurrentNdiRuntimeSystem(), [Folder](const char* Name) {
			return std::string(Name) == "NDI_RUNTIME_DIR_V6" ? std::optional<std::string>(Folder) : std::nullopt;
		}).front();
	}

	// How often the stand-in at Path ran NDIlib_initialize in this process (it counts); -1 when
	// Path is no stand-in.
	inline int StandInInitializeCalls(const std::string& Path)
	{
		std::string Error;
		void* Handle = Path.empty() ? nullptr : FDynamicLibrary::Load(Path, Error);
		using FCountFunction = int (*)();
		const auto Count = reinterpret_cast<FCountFunction>(FDynamicLibrary::GetExport(Handle, "OrvixNdiStandInInitializeCalls"));
		return Count ? Count() : -1;
	}
}

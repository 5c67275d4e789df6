#pragma once

#include "Core/Ndi/NdiRuntimeSearch.h"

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
}

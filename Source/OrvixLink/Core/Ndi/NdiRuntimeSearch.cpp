// Interim search until the runtime loader lands: the environment variables, then the system's
// usual folders. Replaced by the loader's own implementation on merge.
#include "Core/Ndi/NdiRuntimeSearch.h"

#include <cstdlib>
#include <filesystem>

namespace Orvix
{
	std::string FindNdiRuntimeLibrary()
	{
		for (const char* Variable : {"NDI_RUNTIME_DIR_V6", "NDI_RUNTIME_DIR_V5"})
		{
			const char* Value = std::getenv(Variable);
			if (Value != nullptr && *Value != '\0')
			{
				const std::filesystem::path Candidate = std::filesystem::path(Value) / "libndi.so.6";
				std::error_code Ignored;
				if (std::filesystem::exists(Candidate, Ignored))
				{
					return Candidate.string();
				}
			}
		}
		return std::string();
	}

	const std::string& NdiRuntimeNotFoundText()
	{
		static const std::string Text = "NDI runtime not found: install the free NDI Tools (https://ndi.video/tools/)";
		return Text;
	}
}

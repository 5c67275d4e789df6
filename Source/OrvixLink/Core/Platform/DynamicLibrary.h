#pragma once

#include <string>

namespace Orvix
{
	// Loads shared libraries by full path and finds their exports. Handles are never released:
	// the NDI runtime stays loaded for the life of the process.
	class FDynamicLibrary
	{
	public:
		// Path is UTF-8. The libraries it depends on are also looked for in its own folder (on
		// Windows for this load only, never through the process-wide DLL directory; elsewhere the
		// library's own run path says where). Null on failure, with the system's reason in OutError.
		static void* Load(const std::string& Path, std::string& OutError);

		// Null when the library has no such export.
		static void* GetExport(void* Handle, const char* Name);
	};
}

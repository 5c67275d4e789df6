#pragma once

#include <string>

namespace Orvix
{
	// Loads shared libraries by full path and finds their exports. Handles are never released:
	// the NDI runtime stays loaded for the life of the process.
	class FDynamicLibrary
	{
	public:
		// Path is UTF-8 (UTF-16 for LoadLibraryW on Windows). With bSearchItsFolder, the library's
		// own folder is added to the DLL search path only while it loads (Windows; ignored elsewhere).
		// Null on failure, with the system's reason in OutError.
		static void* Load(const std::string& Path, bool bSearchItsFolder, std::string& OutError);

		// Null when the library has no such export.
		static void* GetExport(void* Handle, const char* Name);
	};
}

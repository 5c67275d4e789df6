// Unreal builds every source of its module; OrvixLink.Build.cs says which system's belong.
#if !defined(ORVIX_WINDOWS_SOURCES) || ORVIX_WINDOWS_SOURCES

#include "Core/Platform/DynamicLibrary.h"

#include "Core/Platform/StringFormat.h"
#include "Core/Platform/Windows/WideText.h"

#include "Core/Platform/Windows/WindowsSystemHeaders.h"

#include <string>

namespace Orvix
{
	namespace
	{
		// LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR takes only a fully qualified path with backslashes;
		// this also accepts the forward slashes and relative folders a variable may hold.
		std::wstring FullPathOf(const std::wstring& Path)
		{
			const DWORD Needed = ::GetFullPathNameW(Path.c_str(), 0, nullptr, nullptr);
			if (Needed == 0)
			{
				return Path;
			}
			std::wstring Full(Needed, L'\0');
			const DWORD Length = ::GetFullPathNameW(Path.c_str(), Needed, Full.data(), nullptr);
			if (Length == 0 || Length >= Needed)
			{
				return Path;
			}
			Full.resize(Length);
			return Full;
		}
	}

	void* FDynamicLibrary::Load(const std::string& Path, std::string& OutError)
	{
		// The runtime may load companion DLLs from its own folder. The folder is searched for this
		// load alone: swapping the process-wide DLL directory would race loads on other threads.
		const std::wstring FullPath = FullPathOf(Utf8ToWide(Path));
		HMODULE Module = ::LoadLibraryExW(FullPath.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
		if (!Module)
		{
			OutError = Printf("LoadLibraryExW failed: error %lu", static_cast<unsigned long>(::GetLastError()));
		}
		return reinterpret_cast<void*>(Module);
	}

	void* FDynamicLibrary::GetExport(void* Handle, const char* Name)
	{
		return Handle ? reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(Handle), Name)) : nullptr;
	}
}

#endif

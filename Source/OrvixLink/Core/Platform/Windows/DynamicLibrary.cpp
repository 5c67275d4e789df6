// Unreal builds every source of its module; OrvixLink.Build.cs says which system's belong.
#if !defined(ORVIX_WINDOWS_SOURCES) || ORVIX_WINDOWS_SOURCES

#include "Core/Platform/DynamicLibrary.h"

#include "Core/Platform/StringFormat.h"
#include "Core/Platform/Windows/WideText.h"

#include <windows.h>

#include <string>

namespace Orvix
{
	namespace
	{
		std::wstring FolderOf(const std::wstring& Path)
		{
			const size_t Slash = Path.find_last_of(L"/\\");
			return Slash == std::wstring::npos ? std::wstring() : Path.substr(0, Slash);
		}
	}

	void* FDynamicLibrary::Load(const std::string& Path, bool bSearchItsFolder, std::string& OutError)
	{
		const std::wstring WidePath = Utf8ToWide(Path);
		if (bSearchItsFolder)
		{
			// The runtime may load companion DLLs from its own folder; widen the search only
			// for the duration of this load.
			::SetDllDirectoryW(FolderOf(WidePath).c_str());
		}
		HMODULE Module = ::LoadLibraryW(WidePath.c_str());
		const DWORD LoadError = Module ? 0 : ::GetLastError();
		if (bSearchItsFolder)
		{
			::SetDllDirectoryW(nullptr);
		}
		if (!Module)
		{
			OutError = Printf("LoadLibraryW failed: error %lu", static_cast<unsigned long>(LoadError));
		}
		return reinterpret_cast<void*>(Module);
	}

	void* FDynamicLibrary::GetExport(void* Handle, const char* Name)
	{
		return Handle ? reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(Handle), Name)) : nullptr;
	}
}

#endif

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
		std::wstring FolderOf(const std::wstring& Path)
		{
			const size_t Slash = Path.find_last_of(L"/\\");
			return Slash == std::wstring::npos ? std::wstring() : Path.substr(0, Slash);
		}

		// The DLL directory the process had set (the engine sets its own), empty when none.
		std::wstring CurrentDllDirectory()
		{
			const DWORD Needed = ::GetDllDirectoryW(0, nullptr);
			if (Needed == 0)
			{
				return std::wstring();
			}
			std::wstring Directory(Needed, L'\0');
			const DWORD Length = ::GetDllDirectoryW(Needed, Directory.data());
			Directory.resize(Length < Needed ? Length : 0);
			return Directory;
		}
	}

	void* FDynamicLibrary::Load(const std::string& Path, bool bSearchItsFolder, std::string& OutError)
	{
		const std::wstring WidePath = Utf8ToWide(Path);
		std::wstring PreviousDirectory;
		if (bSearchItsFolder)
		{
			// The runtime may load companion DLLs from its own folder; widen the search only
			// for the duration of this load, then give the process back its own setting.
			PreviousDirectory = CurrentDllDirectory();
			::SetDllDirectoryW(FolderOf(WidePath).c_str());
		}
		HMODULE Module = ::LoadLibraryW(WidePath.c_str());
		const DWORD LoadError = Module ? 0 : ::GetLastError();
		if (bSearchItsFolder)
		{
			::SetDllDirectoryW(PreviousDirectory.empty() ? nullptr : PreviousDirectory.c_str());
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

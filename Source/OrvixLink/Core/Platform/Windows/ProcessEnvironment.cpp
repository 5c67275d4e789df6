// Unreal builds every source of its module; OrvixLink.Build.cs says which system's belong.
#if !defined(ORVIX_WINDOWS_SOURCES) || ORVIX_WINDOWS_SOURCES

#include "Core/Platform/ProcessEnvironment.h"

#include <windows.h>

#include <cstdlib>
#include <string>

namespace Orvix
{
	bool SetProcessEnvironment(const std::string& Name, const std::string& Value)
	{
		// The C runtime's copy is what std::getenv reads; it also updates the process block.
		return ::_putenv_s(Name.c_str(), Value.c_str()) == 0;
	}

	std::string GetExecutablePath()
	{
		std::wstring Wide(32768, L'\0');
		const DWORD Length = ::GetModuleFileNameW(nullptr, Wide.data(), static_cast<DWORD>(Wide.size()));
		if (Length == 0 || Length >= Wide.size())
		{
			return std::string();
		}
		const int Size = ::WideCharToMultiByte(CP_UTF8, 0, Wide.data(), static_cast<int>(Length), nullptr, 0, nullptr, nullptr);
		std::string Utf8(static_cast<size_t>(Size), '\0');
		::WideCharToMultiByte(CP_UTF8, 0, Wide.data(), static_cast<int>(Length), Utf8.data(), Size, nullptr, nullptr);
		return Utf8;
	}
}

#endif

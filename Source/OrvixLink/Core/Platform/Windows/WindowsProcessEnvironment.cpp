// Unreal builds every source of its module; OrvixLink.Build.cs says which system's belong.
#if !defined(ORVIX_WINDOWS_SOURCES) || ORVIX_WINDOWS_SOURCES

#include "Core/Platform/ProcessEnvironment.h"

#include "Core/Platform/Windows/WideText.h"

#include "Core/Platform/Windows/WindowsSystemHeaders.h"

#include <cstdlib>
#include <cwchar>
#include <string>

namespace Orvix
{
	// Through the wide C runtime calls: the narrow ones use the ANSI code page, which mangles
	// folder names outside it (a user folder with accents).
	std::optional<std::string> GetProcessEnvironment(const char* Name)
	{
		const wchar_t* Value = ::_wgetenv(Utf8ToWide(Name).c_str());
		return Value ? std::optional<std::string>(WideToUtf8(Value, static_cast<int>(std::wcslen(Value)))) : std::nullopt;
	}

	bool SetProcessEnvironment(const std::string& Name, const std::string& Value)
	{
		// The C runtime's copy is what getenv reads; it also updates the process block.
		return ::_wputenv_s(Utf8ToWide(Name).c_str(), Utf8ToWide(Value).c_str()) == 0;
	}

	std::string GetExecutablePath()
	{
		std::wstring Wide(32768, L'\0');
		const DWORD Length = ::GetModuleFileNameW(nullptr, Wide.data(), static_cast<DWORD>(Wide.size()));
		if (Length == 0 || Length >= Wide.size())
		{
			return std::string();
		}
		return WideToUtf8(Wide.data(), static_cast<int>(Length));
	}
}

#endif

// Unreal builds every source of its module; OrvixLink.Build.cs says which system's belong.
#if !defined(ORVIX_WINDOWS_SOURCES) || ORVIX_WINDOWS_SOURCES

#include "Core/Platform/ThreadName.h"

#include "Core/Platform/Windows/WindowsSystemHeaders.h"

#include <string>

namespace Orvix
{
	void SetCurrentThreadName(const char* Name)
	{
		// SetThreadDescription exists from Windows 10 1607 on; looked up so older systems and
		// Wine without it still run.
		using FSetThreadDescription = HRESULT(WINAPI*)(HANDLE, PCWSTR);
		HMODULE Kernel = ::GetModuleHandleW(L"kernel32.dll");
		const auto SetDescription = Kernel
			? reinterpret_cast<FSetThreadDescription>(reinterpret_cast<void*>(::GetProcAddress(Kernel, "SetThreadDescription")))
			: nullptr;
		if (!SetDescription)
		{
			return;
		}
		std::wstring WideName;
		for (const char* Character = Name; *Character; ++Character)
		{
			WideName.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*Character)));
		}
		SetDescription(::GetCurrentThread(), WideName.c_str());
	}
}

#endif

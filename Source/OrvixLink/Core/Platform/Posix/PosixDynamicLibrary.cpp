// Unreal builds every source of its module; OrvixLink.Build.cs says which system's belong.
#if !defined(ORVIX_WINDOWS_SOURCES) || !ORVIX_WINDOWS_SOURCES

#include "Core/Platform/DynamicLibrary.h"

#include <dlfcn.h>

namespace Orvix
{
	void* FDynamicLibrary::Load(const std::string& Path, std::string& OutError)
	{
		void* Handle = ::dlopen(Path.c_str(), RTLD_NOW | RTLD_LOCAL);
		if (!Handle)
		{
			const char* Reason = ::dlerror();
			OutError = Reason ? Reason : "dlopen failed";
		}
		return Handle;
	}

	void* FDynamicLibrary::GetExport(void* Handle, const char* Name)
	{
		return Handle ? ::dlsym(Handle, Name) : nullptr;
	}
}

#endif

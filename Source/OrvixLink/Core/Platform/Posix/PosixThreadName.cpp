// Unreal builds every source of its module; OrvixLink.Build.cs says which system's belong.
#if !defined(ORVIX_WINDOWS_SOURCES) || !ORVIX_WINDOWS_SOURCES

#include "Core/Platform/ThreadName.h"

#include <pthread.h>

namespace Orvix
{
	void SetCurrentThreadName(const char* Name)
	{
#if defined(__APPLE__)
		::pthread_setname_np(Name);
#else
		::pthread_setname_np(::pthread_self(), Name);
#endif
	}
}

#endif

/*
 * Names the calling thread; on Apple the call takes only a name and always names the caller.
 */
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

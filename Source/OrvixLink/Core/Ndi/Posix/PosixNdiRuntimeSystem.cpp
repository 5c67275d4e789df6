// Unreal builds every source of its module; OrvixLink.Build.cs says which system's belong.
#if !defined(ORVIX_WINDOWS_SOURCES) || !ORVIX_WINDOWS_SOURCES

#include "Core/Ndi/NdiRuntimeSearch.h"

namespace Orvix
{
	ENdiRuntimeSystem CurrentNdiRuntimeSystem()
	{
#ifdef __APPLE__
		return ENdiRuntimeSystem::MacOS;
#else
		return ENdiRuntimeSystem::Linux;
#endif
	}
}

#endif

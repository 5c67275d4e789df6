/*
 * Reports MacOS under __APPLE__, Linux on every other build.
 */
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

/*
 * Always reports Windows as the current system.
 */
#include "Core/Ndi/NdiRuntimeSearch.h"

namespace Orvix
{
	ENdiRuntimeSystem CurrentNdiRuntimeSystem()
	{
		return ENdiRuntimeSystem::Windows;
	}
}

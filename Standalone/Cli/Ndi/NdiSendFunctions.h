#pragma once

#include "Core/Ndi/NdiRuntimeLoader.h"

#include <string>

namespace Orvix::Cli
{
	// The send entries of whichever NDI runtime the search finds, for the tools that send test
	// pictures: the core's one loader, with the command's own wording of a failure.
	bool LoadNdiSendFunctions(FNdiSendFunctions& OutFunctions, std::string& OutError);
}

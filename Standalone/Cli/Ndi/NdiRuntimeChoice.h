#pragma once

#include <string>

namespace Orvix::Cli
{
	// The NDI runtime this command uses.
	struct FNdiRuntimeChoice
	{
		std::string Path;      // empty: none found
		bool bStandIn = false; // the stand-in built and installed beside orvix-link
		std::string Note;      // one line for the user when the stand-in was chosen
	};

	// Call before the first NDI use of a subcommand. When neither NDI_RUNTIME_DIR_V6 nor
	// NDI_RUNTIME_DIR_V5 is set and the search finds no installed runtime, points
	// NDI_RUNTIME_DIR_V6 of this process (only) at the stand-in beside the executable, so the
	// core's unchanged search finds it.
	FNdiRuntimeChoice ChooseNdiRuntime();

	// The folder of the stand-in that belongs to this orvix-link (installed or build tree), or empty.
	std::string FindStandInRuntimeFolder();
}

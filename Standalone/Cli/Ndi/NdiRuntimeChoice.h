#pragma once

#include <string>

namespace Orvix::Cli
{
	// The NDI runtime this command uses.
	struct FNdiRuntimeChoice
	{
		std::string Path; // empty: none found
		bool bStandIn = false; // the library is the stand-in built and installed beside orvix-link
		// This command pointed NDI_RUNTIME_DIR_V6 at the stand-in: nothing else was set or installed.
		bool bFellBackToStandIn = false;
		// The variable whose folder gave Path ("NDI_RUNTIME_DIR_V6" or "_V5"); empty when an
		// install folder did, or nothing.
		std::string ChosenBy;
		// Set variables whose folder holds no runtime, in search order.
		std::string VariablesWithoutRuntime;
		std::string Note; // one line for the user, empty when an installed runtime is used as is
	};

	// Call before the first NDI use of a subcommand. When neither NDI_RUNTIME_DIR_V6 nor
	// NDI_RUNTIME_DIR_V5 is set and the search finds no installed runtime, points
	// NDI_RUNTIME_DIR_V6 of this process (only) at the stand-in beside the executable, so the
	// core's unchanged search finds it.
	FNdiRuntimeChoice ChooseNdiRuntime();

	// The user's line for a choice: which variable chose which library, or why the stand-in.
	std::string MakeNdiRuntimeNote(const FNdiRuntimeChoice& Choice);

	// The folder of the stand-in that belongs to this orvix-link (installed or build tree), or empty.
	std::string FindStandInRuntimeFolder();
}

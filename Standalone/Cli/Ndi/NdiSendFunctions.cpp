/*
 * Loads the send entry points from the library the runtime search finds, and turns each load
 * result into the command's own error text. OutFunctions is written only on success.
 */
#include "Cli/Ndi/NdiSendFunctions.h"

#include "Core/Ndi/NdiRuntimeSearch.h"

namespace Orvix::Cli
{
	bool LoadNdiSendFunctions(FNdiSendFunctions& OutFunctions, std::string& OutError)
	{
		FNdiSendFunctions Functions;
		const FNdiRuntimeLoad Load = LoadNdiRuntime(FindNdiRuntimeLibrary(), Functions);
		switch (Load.Result)
		{
		case ENdiRuntimeLoadResult::Started:
			OutFunctions = Functions;
			return true;
		case ENdiRuntimeLoadResult::NotFound:
			OutError = NdiRuntimeNotFoundText();
			return false;
		case ENdiRuntimeLoadResult::NotLoaded:
			OutError = "Could not load " + Load.Path + " (" + Load.SystemReason + ")";
			return false;
		case ENdiRuntimeLoadResult::NotStarted:
			break;
		}
		// NotStarted falls out of the switch to this message, as would any result not listed
		// there.
		OutError = "The NDI runtime at " + Load.Path + " could not start (old version? install NDI Tools 6)";
		return false;
	}
}

/*
 * Prints the NDI runtime environment variables, each candidate library with whether its file
 * exists, the path the search chooses and whether it loads. It then prints the runtime orvix-link
 * actually uses and, when that path differs from the chosen one, whether it loads. The exit code
 * is 0 only when the runtime in use loads.
 */
#include "Cli/Ndi/NdiCommand.h"

#include "Cli/Ndi/NdiRuntimeChoice.h"
#include "Cli/ParseOptions.h"
#include "Core/Ndi/NdiReceiveRuntime.h"
#include "Core/Ndi/NdiRuntimeSearch.h"
#include "Core/Platform/ProcessEnvironment.h"

#include <ostream>
#include <string>
#include <vector>

namespace Orvix::Cli
{
	namespace
	{
		// A trial load into a record of its own: the process-wide talent record stays untouched.
		std::string TryLoad(const std::string& Path)
		{
			FNdiReceiveRuntime Probe;
			LoadNdiReceiveRuntime(Probe, Path);
			// A failed load reports the runtime's own error text, so the output shows why it
			// failed.
			return Probe.bReady ? "ready" : Probe.Error;
		}

		void PrintVariable(std::ostream& Out, const char* Name)
		{
			const std::optional<std::string> Value = GetProcessEnvironment(Name);
			// Quotes tell a variable that is set but empty apart from one that is not set.
			Out << "  " << Name << ": " << (Value ? "\"" + *Value + "\"" : std::string("(not set)")) << '\n';
		}
	}

	int RunNdiDoctor(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err)
	{
		CLI::App App("Shows where the NDI runtime is looked for, what loads, and which runtime orvix-link uses.", "orvix-link ndi doctor");
		if (int ExitCode = 0; !ParseOptions(App, Args, Out, Err, ExitCode))
		{
			return ExitCode;
		}

		Out << "Environment:\n";
		PrintVariable(Out, "NDI_RUNTIME_DIR_V6");
		PrintVariable(Out, "NDI_RUNTIME_DIR_V5");
		Out << "Candidates, in search order:\n";
		const std::vector<std::string> Candidates = CurrentNdiRuntimeCandidates();
		for (size_t Index = 0; Index < Candidates.size(); ++Index)
		{
			Out << "  " << Index + 1 << ". " << Candidates[Index] << "  " << (NdiRuntimeFileExists(Candidates[Index]) ? "found" : "missing")
				<< '\n';
		}
		const std::string Chosen = FindNdiRuntimeLibrary();
		Out << "Chosen: " << (Chosen.empty() ? "none" : Chosen) << '\n';
		Out << "Load: " << TryLoad(Chosen) << '\n';

		const FNdiRuntimeChoice Choice = ChooseNdiRuntime();
		// When the runtime choice agrees with the search, the load line already printed stands,
		// and the exit code repeats that load.
		if (Choice.Path == Chosen)
		{
			Out << "orvix-link uses: " << (Chosen.empty() ? "none" : Chosen) << '\n';
			return TryLoad(Chosen) == "ready" ? 0 : 1;
		}
		const std::string Outcome = TryLoad(Choice.Path);
		Out << "orvix-link uses: " << Choice.Path
			<< (Choice.bFellBackToStandIn ? " (the stand-in beside orvix-link: no NDI runtime is installed)" : "") << '\n';
		Out << "Load: " << Outcome << '\n';
		return Outcome == "ready" ? 0 : 1;
	}
}

/*
 * Turns CLI11's two early endings into exit codes, a help request into 0 and a parse error into 2,
 * and returns empty when parsing succeeded and the command should run.
 */
#include "Cli/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace Orvix::Cli
{
	std::optional<int> ParseCommandLine(CLI::App& App, std::span<const char* const> Args, std::ostream& Out,
		std::ostream& Err)
	{
		// CLI11 takes the arguments last first.
		std::vector<std::string> Reversed(Args.begin(), Args.end());
		std::reverse(Reversed.begin(), Reversed.end());
		try
		{
			App.parse(Reversed);
		}
		catch (const CLI::CallForHelp&)
		{
			Out << App.help();
			return 0;
		}
		catch (const CLI::ParseError& Error)
		{
			// The message starts with the app's name, e.g. "orvix-link decode: ", followed by
			// CLI11's own text.
			Err << App.get_name() << ": " << Error.what() << '\n';
			return 2;
		}
		return std::nullopt;
	}
}

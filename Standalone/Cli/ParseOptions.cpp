#include "Cli/ParseOptions.h"

#include <ostream>
#include <string>
#include <vector>

namespace Orvix::Cli
{
	bool ParseOptions(CLI::App& App, std::span<const char* const> Args, std::ostream& Out, std::ostream& Err, int& OutExitCode)
	{
		// CLI11 takes the arguments last first.
		std::vector<std::string> Reversed(Args.rbegin(), Args.rend());
		try
		{
			App.parse(Reversed);
			return true;
		}
		catch (const CLI::CallForHelp&)
		{
			Out << App.help();
			OutExitCode = 0;
		}
		catch (const CLI::ParseError& Error)
		{
			Err << App.get_name() << ": " << Error.what() << '\n';
			OutExitCode = 2;
		}
		return false;
	}
}

#include "Cli/ParseOptions.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace Orvix::Cli
{
	bool ParseOptions(CLI::App& App, std::span<const char* const> Args, std::ostream& Out, std::ostream& Err, int& OutExitCode)
	{
		std::vector<const char*> Argv;
		Argv.reserve(Args.size() + 1);
		Argv.push_back(App.get_name().c_str());
		Argv.insert(Argv.end(), Args.begin(), Args.end());
		// "nan" and "inf" read as numbers and slip through every range check.
		for (CLI::Option* Option : App.get_options())
		{
			if (Option->get_type_name().find("FLOAT") != std::string::npos)
			{
				Option->check(FiniteNumber());
			}
		}
		try
		{
			App.parse(int(Argv.size()), Argv.data());
			return true;
		}
		catch (const CLI::ParseError& Error)
		{
			// CLI11's own codes (105, 109, ...) differ per kind of mistake; ours say only whether
			// the user asked for help or made one.
			const int ParserCode = App.exit(Error, Out, Err);
			OutExitCode = ParserCode == 0 ? ExitCode::Success : ExitCode::UsageError;
			return false;
		}
	}

	int ReportUsageError(const CLI::App& App, std::ostream& Err, std::string_view Message)
	{
		Err << App.get_name() << ": " << Message << '\n';
		return ExitCode::UsageError;
	}

	CLI::Validator NonEmptyText()
	{
		return CLI::Validator(
			[](const std::string& Text) { return Text.empty() ? std::string("must not be empty") : std::string(); }, "TEXT");
	}

	CLI::Validator FiniteNumber()
	{
		return CLI::Validator(
			[](const std::string& Text) {
				char* End = nullptr;
				const double Value = std::strtod(Text.c_str(), &End);
				return End != Text.c_str() && !std::isfinite(Value) ? std::string("must be a finite number") : std::string();
			},
			"");
	}

	CLI::Validator UdpPortNumber()
	{
		return CLI::Range(1, 65535, "PORT");
	}
}

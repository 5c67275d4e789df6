#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace Orvix::Cli
{
	// One subcommand: parses its own arguments (without the subcommand's name), writes only to
	// the streams it is given, and returns the process exit code.
	struct FSubcommand
	{
		std::string_view Name;
		std::string_view Summary;
		int (*Run)(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err);
	};

	std::span<const FSubcommand> GetSubcommands();

	// Runs "orvix-link <Args...>" in-process.
	int RunCommandLine(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err);
}

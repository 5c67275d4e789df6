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

	// Runs the subcommand that Args[0] names out of Commands; CommandLine ("orvix-link",
	// "orvix-link ndi") starts the usage text and the error lines.
	int RunSubcommand(std::span<const FSubcommand> Commands, std::string_view CommandLine, std::span<const char* const> Args,
		std::ostream& Out, std::ostream& Err);

	// Runs "orvix-link <Args...>" in-process.
	int RunCommandLine(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err);
}

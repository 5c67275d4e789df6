#pragma once

#include <CLI/CLI.hpp>

#include <ostream>
#include <span>
#include <string_view>

namespace Orvix::Cli
{
	// The exit codes of every subcommand.
	namespace ExitCode
	{
		constexpr int Success = 0;
		constexpr int WorkFailed = 1;
		// An unknown option, a value out of range, a missing or empty argument.
		constexpr int UsageError = 2;
	}

	// Parses a subcommand's arguments with CLI11; every number option refuses values that are not finite. False when the command should end at once:
	// --help printed on Out (OutExitCode Success), or a usage error reported on Err (UsageError).
	bool ParseOptions(CLI::App& App, std::span<const char* const> Args, std::ostream& Out, std::ostream& Err, int& OutExitCode);

	// Reports a usage error that the option checks could not catch, as "<command>: <Message>";
	// returns ExitCode::UsageError.
	int ReportUsageError(const CLI::App& App, std::ostream& Err, std::string_view Message);

	// Option checks shared by the subcommands.
	CLI::Validator NonEmptyText();
	CLI::Validator FiniteNumber();
	CLI::Validator UdpPortNumber();
}

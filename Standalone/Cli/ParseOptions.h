#pragma once

#include <CLI/CLI.hpp>

#include <iosfwd>
#include <span>

namespace Orvix::Cli
{
	// Parses a subcommand's arguments with CLI11. False when the subcommand must return at once
	// with OutExitCode: 0 after --help (printed to Out), 2 after bad options (reported to Err).
	bool ParseOptions(CLI::App& App, std::span<const char* const> Args, std::ostream& Out, std::ostream& Err, int& OutExitCode);
}

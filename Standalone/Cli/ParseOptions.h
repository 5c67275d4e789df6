#pragma once

#include <CLI/CLI.hpp>

#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace Orvix::Cli
{
	// Parses a subcommand's arguments with CLI11. False when the command should end at once
	// (--help printed, or a usage error reported on Err); OutExitCode then holds its exit code.
	inline bool ParseOptions(CLI::App& App, std::span<const char* const> Args, std::ostream& Out, std::ostream& Err, int& OutExitCode)
	{
		std::vector<const char*> Argv;
		Argv.reserve(Args.size() + 1);
		Argv.push_back(App.get_name().c_str());
		Argv.insert(Argv.end(), Args.begin(), Args.end());
		try
		{
			App.parse(int(Argv.size()), Argv.data());
			return true;
		}
		catch (const CLI::ParseError& Error)
		{
			OutExitCode = App.exit(Error, Out, Err);
			return false;
		}
	}
}

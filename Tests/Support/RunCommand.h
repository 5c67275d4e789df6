/*
 * Runs the command-line entry in-process and captures its output and error text as strings.
 */
#pragma once

#include "Cli/Subcommand.h"

#include <sstream>
#include <string>
#include <vector>

namespace Orvix::Testing
{
	struct FCommandResult
	{
		int Exit;
		std::string Out;
		std::string Err;
	};

	// Runs "orvix-link <Args...>" in-process (link OrvixCliCommands).
	inline FCommandResult RunOrvixLink(const std::vector<std::string>& Args)
	{
		// The pointers borrow Args' buffers, which stay valid for the whole call.
		std::vector<const char*> Pointers;
		for (const std::string& Arg : Args)
		{
			Pointers.push_back(Arg.c_str());
		}
		std::ostringstream Out;
		std::ostringstream Err;
		const int Exit = Cli::RunCommandLine(Pointers, Out, Err);
		return {Exit, Out.str(), Err.str()};
	}
}

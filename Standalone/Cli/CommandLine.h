#pragma once

#include <iosfwd>
#include <optional>
#include <span>

namespace CLI
{
	class App;
}

namespace Orvix::Cli
{
	// Parses Args into App; an exit code when the command ends here (help shown, or a usage error
	// written to Err), empty when it should run.
	std::optional<int> ParseCommandLine(CLI::App& App, std::span<const char* const> Args, std::ostream& Out,
		std::ostream& Err);
}

/*
 * Routes the first argument of "orvix-link ndi" to one of four NDI subcommands, using a fixed
 * table of name, help text and handler.
 */
#include "Cli/Ndi/NdiCommand.h"

#include "Cli/Subcommand.h"

#include <array>

namespace Orvix::Cli
{
	namespace
	{
		// Each NDI subcommand is one line here.
		constexpr std::array<FSubcommand, 4> NdiCommands = {{
			{"list", "list the NDI sources on the network, live, with the runtime in use", &RunNdiList},
			{"doctor", "show where the NDI runtime is looked for, what loads, and what this command uses", &RunNdiDoctor},
			{"source", "send a synthetic keyed person as an NDI source, in place of the host's talent outputs", &RunNdiSource},
			{"view", "receive a source as a talent card does and write its picture as PNG", &RunNdiView},
		}};
	}

	int RunNdiCommand(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err)
	{
		// Adding a subcommand takes a new row in NdiCommands with the array size raised to match;
		// this call stays the same.
		return RunSubcommand(NdiCommands, "orvix-link ndi", Args, Out, Err);
	}
}

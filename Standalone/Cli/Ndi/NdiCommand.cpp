#include "Cli/Ndi/NdiCommand.h"

#include "Cli/Subcommand.h"

#include <array>
#include <ostream>
#include <string>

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

		void PrintNdiUsage(std::ostream& Stream)
		{
			Stream << "usage: orvix-link ndi <command> [options]   (orvix-link ndi <command> --help for its options)\n\ncommands:\n";
			for (const FSubcommand& Command : NdiCommands)
			{
				Stream << "  " << Command.Name << std::string(Command.Name.size() < 10 ? 10 - Command.Name.size() : 1, ' ')
					   << Command.Summary << '\n';
			}
		}
	}

	int RunNdiCommand(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err)
	{
		if (Args.empty())
		{
			PrintNdiUsage(Err);
			return 2;
		}
		const std::string_view Name = Args[0];
		if (Name == "--help" || Name == "-h")
		{
			PrintNdiUsage(Out);
			return 0;
		}
		for (const FSubcommand& Command : NdiCommands)
		{
			if (Command.Name == Name)
			{
				return Command.Run(Args.subspan(1), Out, Err);
			}
		}
		Err << "orvix-link ndi: unknown command '" << Name << "'\n";
		PrintNdiUsage(Err);
		return 2;
	}
}

#include "Cli/Subcommand.h"

#include "Cli/DecodeCommand.h"
#include "Cli/DemoCommand.h"
#include "Cli/LatencyCommand.h"
#include "Cli/MonitorCommand.h"
#include "Cli/Ndi/NdiCommand.h"
#include "Cli/PlayCommand.h"
#include "Cli/SendCommand.h"
#include "Cli/SettingsCommand.h"

#include <array>
#include <ostream>
#include <string>

namespace Orvix::Cli
{
	namespace
	{
		int PrintUsage(std::ostream& Stream)
		{
			Stream << "usage: orvix-link <command> [options]   (orvix-link <command> --help for its options)\n\ncommands:\n";
			for (const FSubcommand& Command : GetSubcommands())
			{
				Stream << "  " << Command.Name << std::string(Command.Name.size() < 10 ? 10 - Command.Name.size() : 1, ' ')
					   << Command.Summary << '\n';
			}
			return 0;
		}
	}

	std::span<const FSubcommand> GetSubcommands()
	{
		static const std::array Commands = {
			FSubcommand{"play", "run a headless Play session: the camera, the talent cards and the NDI picture, with their status", RunPlay},
			FSubcommand{"demo", "the whole link on one machine: simulated Orvix, talents, Play session; writes demo.png", RunDemo},
			FSubcommand{"settings", "list the project's Orvix Link settings, or set some", RunSettings},
			FSubcommand{"decode", "decode tracking datagrams given as hexadecimal lines into JSON", RunDecodeCommand},
			FSubcommand{"monitor", "listen for tracking like the plugin and show what arrives", RunMonitorCommand},
			FSubcommand{"send", "simulate the host: send camera, talent or raw tracking datagrams", RunSendCommand},
			FSubcommand{"latency", "measure the time from a tracking datagram to the NDI picture that shows it", RunLatency},
			FSubcommand{"ndi", "NDI sources and runtime: ndi list, doctor, source, view (orvix-link ndi --help)", &RunNdiCommand},
		};
		return Commands;
	}

	int RunCommandLine(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err)
	{
		if (Args.empty() || std::string_view(Args[0]) == "--help" || std::string_view(Args[0]) == "-h")
		{
			return Args.empty() ? (PrintUsage(Err), 2) : PrintUsage(Out);
		}
		for (const FSubcommand& Command : GetSubcommands())
		{
			if (Command.Name == Args[0])
			{
				return Command.Run(Args.subspan(1), Out, Err);
			}
		}
		Err << "orvix-link: unknown command '" << Args[0] << "'\n";
		PrintUsage(Err);
		return 2;
	}
}

/*
 * Holds the table of orvix-link subcommands and dispatches on an exact name match with the first
 * argument, passing the remaining arguments to that command's Run. An empty argument list or an
 * unknown name prints usage to Err and returns a usage error. --help or -h prints usage to Out and
 * succeeds. RunSubcommand takes the table and CommandLine as parameters, so a command group such
 * as "orvix-link ndi" can dispatch its own table the same way.
 */
#include "Cli/Subcommand.h"

#include "Cli/DecodeCommand.h"
#include "Cli/DemoCommand.h"
#include "Cli/LatencyCommand.h"
#include "Cli/MonitorCommand.h"
#include "Cli/Ndi/NdiCommand.h"
#include "Cli/ParseOptions.h"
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
		void PrintUsage(std::span<const FSubcommand> Commands, std::string_view CommandLine, std::ostream& Stream)
		{
			Stream << "usage: " << CommandLine << " <command> [options]   (" << CommandLine
				   << " <command> --help for its options)\n\ncommands:\n";
			for (const FSubcommand& Command : Commands)
			{
				// Pads names to a 10-character column: "play" gets six spaces and "settings" two,
				// while a name of 10 or more characters gets a single space.
				Stream << "  " << Command.Name << std::string(Command.Name.size() < 10 ? 10 - Command.Name.size() : 1, ' ')
					   << Command.Summary << '\n';
			}
		}
	}

	std::span<const FSubcommand> GetSubcommands()
	{
		// A function-local static, built once on first call, so the returned span stays valid for
		// the rest of the program.
		static const std::array Commands = {
			FSubcommand{
				"play", "run a headless Play session: the camera, the talent cards and the NDI picture, with their status", RunPlay},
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

	int RunSubcommand(std::span<const FSubcommand> Commands, std::string_view CommandLine, std::span<const char* const> Args,
		std::ostream& Out, std::ostream& Err)
	{
		if (Args.empty())
		{
			PrintUsage(Commands, CommandLine, Err);
			return ExitCode::UsageError;
		}
		const std::string_view Name = Args[0];
		if (Name == "--help" || Name == "-h")
		{
			PrintUsage(Commands, CommandLine, Out);
			return ExitCode::Success;
		}
		// The first entry with a matching name wins.
		for (const FSubcommand& Command : Commands)
		{
			if (Command.Name == Name)
			{
				return Command.Run(Args.subspan(1), Out, Err);
			}
		}
		Err << CommandLine << ": unknown command '" << Name << "'\n";
		PrintUsage(Commands, CommandLine, Err);
		return ExitCode::UsageError;
	}

	int RunCommandLine(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err)
	{
		return RunSubcommand(GetSubcommands(), "orvix-link", Args, Out, Err);
	}
}

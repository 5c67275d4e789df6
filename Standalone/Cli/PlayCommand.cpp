/*
 * Parses the options of the headless Play command into FPlayOptions and hands them to RunPlayLoop.
 * Most options bind directly to fields. The window size and back-buffer format are read as text
 * and converted after parsing. Seconds and frames go into local variables first, so that
 * Options.Seconds and Options.Frames are set only when given on the command line. CLI11 relations
 * make --seconds and --frames exclusive, require --cluster-node and --cluster together, and
 * require a node for --cluster-primary.
 */
#include "Cli/PlayCommand.h"

#include "Cli/ParseOptions.h"
#include "Cli/PlayLoop.h"

#include <CLI/CLI.hpp>

#include "Host/Render/PixelEncoding.h"

#include <charconv>
#include <ostream>
#include <string>
#include <vector>

namespace Orvix::Cli
{
	namespace
	{
		// These are the only formats --format accepts; both the check and the lookup use the names
		// from Host::PixelFormatName.
		constexpr EPixelFormat PlayWindowFormats[] = {PF_B8G8R8A8, PF_R8G8B8A8, PF_A2B10G10R10, PF_FloatRGBA};

		std::vector<std::string> PlayWindowFormatNames()
		{
			std::vector<std::string> Names;
			for (const EPixelFormat Format : PlayWindowFormats)
			{
				Names.emplace_back(Host::PixelFormatName(Format));
			}
			return Names;
		}

		// Falls back to PF_B8G8R8A8 for any name not in the list; IsMember on --format lets only
		// listed names through.
		EPixelFormat PixelFormatFromName(const std::string& Name)
		{
			for (const EPixelFormat Format : PlayWindowFormats)
			{
				if (Name == Host::PixelFormatName(Format))
				{
					return Format;
				}
			}
			return PF_B8G8R8A8;
		}

		// "1920x1080": both sides from 16 to 16384, nothing else around them.
		bool ParseWindowSize(const std::string& Text, FIntPoint& OutSize)
		{
			// Only the first 'x' splits the text, so "12x34x5" fails because the height's parse
			// stops before End.
			const size_t Separator = Text.find('x');
			if (Separator == std::string::npos)
			{
				return false;
			}
			int32_t Width = 0;
			int32_t Height = 0;
			const char* const Begin = Text.data();
			const char* const End = Text.data() + Text.size();
			// from_chars takes no '+' and no spaces, and ptr must land exactly on the separator,
			// so " 1920x1080" and "1920 x1080" fail. A '-' sign parses but then fails the range
			// check.
			const auto WidthResult = std::from_chars(Begin, Begin + Separator, Width);
			const auto HeightResult = std::from_chars(Begin + Separator + 1, End, Height);
			// Example: 8x8 and 20000x1080 fail the 16 to 16384 range, while 1280x720 passes.
			if (WidthResult.ec != std::errc() || WidthResult.ptr != Begin + Separator || HeightResult.ec != std::errc() ||
				HeightResult.ptr != End || Width < 16 || Height < 16 || Width > 16384 || Height > 16384)
			{
				return false;
			}
			OutSize = FIntPoint(Width, Height);
			return true;
		}
	}

	int RunPlay(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err)
	{
		FPlayOptions Options;
		double Seconds = 0.0;
		int64_t Frames = 0;
		CLI::App App("A headless Play session on the project's settings, as pressing Play in Unreal: the camera follows "
					 "Orvix's tracking, each talent Orvix announces stands as a card with its NDI video, and the Play "
					 "window's picture is sent over NDI. Prints the camera's, each card's and the picture's status line "
					 "whenever it changes; Ctrl-C ends it.",
			"orvix-link play");
		App.add_option("--project", Options.ProjectDir, "Project folder (settings in Config/DefaultGame.ini)")->capture_default_str();
		App.add_flag("--editor", Options.bEditor, "Run the editor's own world instead of a Play world");
		App.add_flag("--empty-level", Options.bEmptyLevel,
			"Start from a level without a camera: Play adds \"OrvixCamera_Auto\" (when Auto Spawn Camera is on)");
		// Both limits must be above zero. Their values are copied into Options only if the option
		// was given.
		CLI::Option* SecondsOption = App.add_option("--seconds", Seconds, "Stop after this many seconds")->check(CLI::PositiveNumber);
		CLI::Option* FramesOption = App.add_option("--frames", Frames, "Stop after this many frames")->check(CLI::PositiveNumber);
		// Giving both --seconds and --frames is a usage error.
		SecondsOption->excludes(FramesOption);
		App.add_flag("--json", Options.bJson, "One JSON object per frame: frame, status, placement and lens, talents, picture");
		App.add_flag("--live-link", Options.bLiveLink,
			"Add the \"Orvix Link\" Live Link source, as in the Live Link panel: --json lines list its subjects under "
			"\"live_link\", text mode prints them when they change");
		App.add_option("--rate", Options.FramesPerSecond, "Frames per second")->capture_default_str()->check(CLI::Range(1.0, 1000.0));
		std::string WindowSize = "1280x720";
		App.add_option("--window", WindowSize,
			   "Play window client size WxH, each 16 to 16384 (the NDI picture output sizes it to "
			   "OutputWidth x OutputHeight)")
			->capture_default_str();
		// The default text comes from Options' own default format, so --help shows it and an
		// unchanged value converts back to the same format.
		std::string Format = Host::PixelFormatName(Options.WindowFormat);
		App.add_option("--format", Format, "Play window back-buffer format")
			->capture_default_str()
			->check(CLI::IsMember(PlayWindowFormatNames()));
		App.add_flag("--maximized", Options.bMaximized, "The Play window is maximised (never resized)");
		CLI::Option* NodeOption = App.add_option("--cluster-node", Options.ClusterNode,
			"Run as this node of a render cluster, as nDisplay does: only the primary listens for tracking and every "
			"node applies its pose in the same frame; the picture goes out as \"NdiName (node id)\"");
		CLI::Option* AddressOption = App.add_option(
			"--cluster", Options.ClusterAddress, "The cluster's primary node, 127.0.0.1:PORT (the headless cluster runs on this machine)");
		CLI::Option* PrimaryOption = App.add_flag("--cluster-primary", Options.bClusterPrimary, "This node is the primary");
		App.add_option("--cluster-nodes", Options.ClusterNodes,
			   "Primary: the nodes in the cluster, itself included; it waits up to 10 s for them before its first frame")
			->capture_default_str()
			->check(CLI::Range(1, 64));
		// needs in both directions makes --cluster-node and --cluster all-or-nothing, and
		// --cluster-primary is refused without a node.
		NodeOption->needs(AddressOption);
		AddressOption->needs(NodeOption);
		PrimaryOption->needs(NodeOption);

		if (int ExitCode = 0; !ParseOptions(App, Args, Out, Err, ExitCode))
		{
			return ExitCode;
		}
		// The size is free text, so it is validated here and refused with the usage exit code.
		if (!ParseWindowSize(WindowSize, Options.WindowSize))
		{
			return ReportUsageError(App, Err, "--window '" + WindowSize + "' is not WxH with each side from 16 to 16384");
		}
		Options.WindowFormat = PixelFormatFromName(Format);
		// count() tells whether the option was given. When it was not, the field stays empty,
		// which RunPlayLoop treats as no limit.
		if (SecondsOption->count() > 0)
		{
			Options.Seconds = Seconds;
		}
		if (FramesOption->count() > 0)
		{
			Options.Frames = Frames;
		}
		return RunPlayLoop(Options, Out, Err);
	}
}

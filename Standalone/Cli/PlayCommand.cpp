#include "Cli/PlayCommand.h"

#include "Cli/CommandLine.h"
#include "Cli/PlayLoop.h"

#include <CLI/CLI.hpp>

#include <ostream>

namespace Orvix::Cli
{
	int RunPlay(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err)
	{
		FPlayOptions Options;
		double Seconds = 0.0;
		int64_t Frames = 0;
		CLI::App App("A headless session with one tracked camera at the origin, on the project's settings. Prints the "
					 "camera's status line whenever it changes; Ctrl-C ends it.",
			"orvix-link play");
		App.add_option("--project", Options.ProjectDir, "Project folder (settings in Config/DefaultGame.ini)")
			->capture_default_str();
		App.add_flag("--editor", Options.bEditor, "Run the editor's own world instead of a Play world");
		CLI::Option* SecondsOption =
			App.add_option("--seconds", Seconds, "Stop after this many seconds")->check(CLI::PositiveNumber);
		CLI::Option* FramesOption =
			App.add_option("--frames", Frames, "Stop after this many frames")->check(CLI::PositiveNumber);
		SecondsOption->excludes(FramesOption);
		App.add_flag("--json", Options.bJson, "One JSON object per frame: frame, status, placement and lens");
		App.add_option("--rate", Options.FramesPerSecond, "Frames per second")
			->capture_default_str()
			->check(CLI::Range(1.0, 1000.0));

		if (const std::optional<int> Exit = ParseCommandLine(App, Args, Out, Err))
		{
			return *Exit;
		}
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

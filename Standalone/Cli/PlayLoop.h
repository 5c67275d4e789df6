#pragma once

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace Orvix::Cli
{
	struct FPlayOptions
	{
		std::string ProjectDir = ".";
		bool bEditor = false;
		std::optional<double> Seconds; // none with Frames: until interrupted
		std::optional<int64_t> Frames;
		bool bJson = false;
		double FramesPerSecond = 60.0;
		double PlacementEverySeconds = 0.0; // text mode: a line with the camera's placement this often
	};

	// Runs a headless session on the project's settings with one camera at the origin: prints the
	// status line whenever it changes, or with bJson one JSON object per frame. Ends after the
	// given time or frames, when Stop turns true, or at Ctrl-C. Returns the exit code.
	int RunPlayLoop(const FPlayOptions& Options, std::ostream& Out, std::ostream& Err,
		const std::atomic<bool>* Stop = nullptr);
}

/*
 * Receives frames from one NDI source through FOrvixNdiInput and writes the last one as PNG. It
 * reports the frame's size, a measured frame rate, and how much of its alpha is clear or partial.
 * RunNdiView polls Fetch about once a millisecond until the requested count arrives or the timeout
 * passes, printing the input's status to Err whenever its text changes. The rate comes from the
 * times of the first and last frames fetched. The result is one JSON object or a few text lines,
 * and the exit code is 1 when nothing arrived, writing failed, or fewer frames came than asked.
 */
#include "Cli/Ndi/NdiCommand.h"

#include "Cli/JsonLine.h"
#include "Cli/Ndi/NdiRuntimeChoice.h"
#include "Cli/ParseOptions.h"
#include "Cli/PngFile.h"
#include "Core/Ndi/OrvixNdiInput.h"
#include "Core/Platform/Clock.h"
#include "Core/Platform/Utf8Text.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace Orvix::Cli
{
	namespace
	{
		struct FNdiViewOptions
		{
			std::string Source;
			std::string OutPath = "frame.png";
			int32_t Frames = 30;
			double Timeout = 10.0;
			// Only echoed in the report; the received bytes are never converted.
			std::string Alpha = "premultiplied";
			bool bJson = false;
		};

		struct FAlphaSummary
		{
			double TransparentShare = 0.0;
			double EdgeShare = 0.0;
		};

		// Returns the shares of pixels whose alpha byte (every fourth byte, from index 3) is 0,
		// and strictly between 0 and 255. Example: alphas 0, 0, 128 and 255 give 0.5 transparent
		// and 0.25 edge.
		FAlphaSummary SummariseAlpha(const std::vector<uint8_t>& Bgra)
		{
			size_t Transparent = 0;
			size_t Edge = 0;
			for (size_t Alpha = 3; Alpha < Bgra.size(); Alpha += 4)
			{
				Transparent += Bgra[Alpha] == 0;
				Edge += Bgra[Alpha] != 0 && Bgra[Alpha] != 255;
			}
			const double Pixels = static_cast<double>(Bgra.size() / 4);
			return {static_cast<double>(Transparent) / Pixels, static_cast<double>(Edge) / Pixels};
		}
	}

	int RunNdiView(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err)
	{
		FNdiViewOptions Options;
		CLI::App App("Receives the first NDI source whose name ends with the given text, through the same receiver a "
					 "talent card uses, and writes the last frame as PNG with its bytes as received (no alpha conversion).",
			"orvix-link ndi view");
		App.add_option("--source", Options.Source, "end of the source name, e.g. \"(Orvix Talent 1)\"")->required()->check(NonEmptyText());
		App.add_option("--out", Options.OutPath, "PNG file for the last frame received")->capture_default_str();
		App.add_option("--frames", Options.Frames, "frames to receive before writing (2 or more measure the rate)")
			->check(CLI::Range(1, 100000))
			->capture_default_str();
		App.add_option("--timeout", Options.Timeout, "seconds to wait for the frames")
			->check(CLI::Range(0.1, 3600.0))
			->capture_default_str();
		App.add_option("--alpha", Options.Alpha,
			   "how the source's colour relates to its alpha (NDI does not say): premultiplied, as Orvix sends it, or "
			   "straight; reported only, the bytes are written as received")
			->check(CLI::IsMember({"premultiplied", "straight"}))
			->capture_default_str();
		App.add_flag("--json", Options.bJson, "print the result as one JSON object");
		if (int ExitCode = 0; !ParseOptions(App, Args, Out, Err, ExitCode))
		{
			return ExitCode;
		}

		const FNdiRuntimeChoice Choice = ChooseNdiRuntime();
		if (!Choice.Note.empty())
		{
			// Here the note goes to Err, leaving Out for the result alone, which is a single JSON
			// object with --json.
			Err << Choice.Note << '\n';
		}
		FOrvixNdiInput Input(Options.Source);
		FOrvixFrameBytes Pixels;
		int32_t Width = 0;
		int32_t Height = 0;
		int32_t Received = 0;
		double FirstFrameTime = 0.0;
		double LastFrameTime = 0.0;
		std::string Status;
		// Deadline in FClock seconds; no frame is waited for once it has passed.
		const double Deadline = FClock::Seconds() + Options.Timeout;
		while (Received < Options.Frames && FClock::Seconds() < Deadline)
		{
			const std::string Now = Input.GetStatus();
			if (Now != Status)
			{
				Status = Now;
				Err << ToValidUtf8(Status) << std::endl;
			}
			// Fetch overwrites Pixels, Width and Height, so after the loop they hold the last
			// frame received.
			if (Input.Fetch(Pixels, Width, Height))
			{
				LastFrameTime = FClock::Seconds();
				// The first frame's time is set only on the first fetch. The continue polls again
				// at once, skipping the 1 ms sleep.
				FirstFrameTime = Received == 0 ? LastFrameTime : FirstFrameTime;
				++Received;
				continue;
			}
			// Polled like a game thread at a high frame rate: no frame of a 240 Hz source is missed.
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		if (Received == 0)
		{
			Err << "orvix-link ndi view: no frame within " << Options.Timeout << " s (" << ToValidUtf8(Input.GetStatus()) << ")\n";
			return 1;
		}

		std::string Error;
		// Received is at least 1 here, so Pixels holds a fetched frame.
		if (!WritePngBgra(Options.OutPath, *Pixels, Width, Height, Error))
		{
			Err << "orvix-link ndi view: " << Error << '\n';
			return 1;
		}
		// Counts intervals rather than frames: 31 frames with 0.5 s between the first and last
		// give 60 frames/s. A single frame, or equal times, gives 0, which the text reports as not
		// measured.
		const double Rate = Received > 1 && LastFrameTime > FirstFrameTime ? (Received - 1) / (LastFrameTime - FirstFrameTime) : 0.0;
		const FAlphaSummary Alpha = SummariseAlpha(*Pixels);
		if (Options.bJson)
		{
			// The fourcc is reported as BGRA whatever the source sent, matching the bytes written
			// to the PNG.
			nlohmann::json Result = {{"status", Input.GetStatus()}, {"width", Width}, {"height", Height}, {"fourcc", "BGRA"},
				{"frames", Received}, {"frame_rate", Rate}, {"transparent_share", Alpha.TransparentShare},
				{"soft_edge_share", Alpha.EdgeShare}, {"alpha", Options.Alpha}, {"out", Options.OutPath}};
			Out << JsonLine(Result) << '\n';
		}
		else
		{
			Out << Width << 'x' << Height << " BGRA";
			if (Rate > 0.0)
			{
				Out << ", " << Rate << " frames/s measured over " << Received << " frames";
			}
			else
			{
				Out << ", frame rate not measured (one frame; use --frames 2 or more)";
			}
			Out << "\nalpha: " << Alpha.TransparentShare * 100.0 << " % transparent, " << Alpha.EdgeShare * 100.0 << " % partly; "
				<< Options.Alpha << " colour assumed\n"
				<< "written to " << Options.OutPath << " as received (" << Options.Alpha << " colour, not converted)\n";
		}
		// The frame is still written and reported before this shortfall sets the exit code to 1.
		if (Received < Options.Frames)
		{
			Err << "orvix-link ndi view: only " << Received << " of " << Options.Frames << " frames within " << Options.Timeout << " s\n";
			return 1;
		}
		return 0;
	}
}

/*
 * Runs the whole link on one machine. It checks the options, the NDI runtime and the project
 * settings, then starts the synthetic talent sources and the tracking simulator. Next it runs a
 * headless Play loop whose per-frame callback is FPictureWatch::OnFrame. The watch receives the
 * session's own NDI picture through a separate receiver. It writes one PNG once both talents have
 * shown and later frames arrive, and it ends the loop after writing or at the timeout. Talents,
 * Tracking and Watch live until RunDemo returns, so the sources keep sending for the whole loop.
 * RunDemo then reports from the watch's fields.
 */
#include "Cli/DemoCommand.h"

#include "Cli/Demo/DemoTalentSources.h"
#include "Cli/Demo/DemoTracking.h"
#include "Cli/Ndi/NdiRuntimeChoice.h"
#include "Cli/ParseOptions.h"
#include "Cli/PlayLoop.h"
#include "Cli/PngFile.h"
#include "Core/Capture/NdiSourceName.h"
#include "Core/Ndi/OrvixNdiInput.h"
#include "Core/Platform/Clock.h"
#include "Core/Platform/StringFormat.h"
#include "Core/Platform/Utf8Text.h"
#include "Host/Engine/PlaySession.h"
#include "Host/Settings/SettingsFile.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <ostream>

namespace Orvix::Cli
{
	namespace
	{
		constexpr size_t DemoTalents = 2;
		constexpr int64_t FramesInFlight = 6;
		// Longer than any start-up: a picture that has not come by then will not come.
		constexpr double PictureTimeoutSeconds = 20.0;

		struct FDemoOptions
		{
			std::string ProjectDir = ".";
			double Seconds = 4.0;
			bool bKeepRunning = false;
			std::string OutPath = "demo.png";
		};

		// What the separate receiver sees of the Play window's NDI picture, on the game thread.
		class FPictureWatch
		{
		public:
			// The receiver finds its source by name suffix, so the picture's name is bracketed
			// like the talents' "(Orvix Talent 1)".
			FPictureWatch(const std::string& SourceName, const FDemoOptions& InOptions, std::ostream& InOut)
				: Receiver("(" + SourceName + ")"), Options(InOptions), Out(InOut), StartTime(FClock::Seconds())
			{
			}

			// False when the session should end.
			bool OnFrame(Host::FPlaySession& Session)
			{
				const double Elapsed = FClock::Seconds() - StartTime;
				int32_t Width = 0;
				int32_t Height = 0;
				const bool bNew = Receiver.Fetch(Picture, Width, Height);
				// Only the first arrival is recorded, and the report prints it at the end.
				if (bNew && FirstPictureSeconds < 0.0)
				{
					FirstPictureSeconds = Elapsed;
				}
				// Captured once: at the first call after Seconds where both talents show. If they
				// never show, it stays −1 and only the timeout below ends the session.
				if (!bWritten && Elapsed >= Options.Seconds && SentWhenReady < 0 && AllTalentsShowing(Session))
				{
					SentWhenReady = Session.GetEngine().GetHub().Output.GetFramesSent();
				}
				// The picture is taken from frames drawn after both talents showed: beyond the frames
				// the readback ring and the rendering queue may still hold, and one more received.
				const bool bPictureCurrent =
					SentWhenReady >= 0 && Session.GetEngine().GetHub().Output.GetFramesSent() >= SentWhenReady + FramesInFlight;
				// Adds 0 or 1 per call. If 240 frames had been sent when ready, pictures count
				// once 246 are sent, and the second counted one is written.
				PicturesSinceCurrent += bNew && bPictureCurrent;
				if (bNew && !bWritten && PicturesSinceCurrent >= 2)
				{
					LastStatus = FSessionStatus::Read(Session);
					std::string Error;
					if (!WritePngBgra(Options.OutPath, *Picture, Width, Height, Error))
					{
						WriteError = Error;
						return false;
					}
					bWritten = true;
					WrittenSize = Printf("%d x %d", Width, Height);
					Out << "Wrote " << std::filesystem::absolute(Options.OutPath).string() << " (" << WrittenSize
						<< "), the picture as received over NDI" << std::endl;
					// False ends the loop. When true, later calls skip the write and the timeout
					// because bWritten is set, and just return true.
					return Options.bKeepRunning;
				}
				// With the default options this is 4 + 20 = 24 s after the watch was made. The
				// status is kept for the error report.
				if (!bWritten && Elapsed >= Options.Seconds + PictureTimeoutSeconds)
				{
					LastStatus = FSessionStatus::Read(Session);
					return false;
				}
				return true;
			}

			static bool AllTalentsShowing(Host::FPlaySession& Session)
			{
				const FSessionStatus Status = FSessionStatus::Read(Session);
				// Needs exactly two talent lines, each containing the text a card's status shows
				// once it shows its talent.
				return Status.Talents.size() == DemoTalents &&
					std::all_of(Status.Talents.begin(), Status.Talents.end(),
						[](const std::string& Line) { return Line.find("Showing the talent") != std::string::npos; });
			}

			FOrvixNdiInput Receiver;
			// Held by reference; RunDemo's Options outlives the watch.
			const FDemoOptions& Options;
			std::ostream& Out;
			const double StartTime;
			FOrvixFrameBytes Picture;
			double FirstPictureSeconds = -1.0;
			// −1 until the talents first all show after Seconds; after that, the frame count sent
			// at that moment.
			int64_t SentWhenReady = -1;
			int32_t PicturesSinceCurrent = 0;
			bool bWritten = false;
			std::string WrittenSize;
			std::string WriteError;
			FSessionStatus LastStatus;
		};

		void PrintStatus(const FSessionStatus& Status, std::ostream& Out)
		{
			Out << "  " << ToValidUtf8(Status.Camera) << '\n';
			for (const std::string& Line : Status.Talents)
			{
				Out << "  " << ToValidUtf8(Line) << '\n';
			}
			Out << "  " << ToValidUtf8(Status.Picture) << '\n';
			Out << "  " << Status.FramesLine() << '\n';
		}
	}

	int RunDemo(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err)
	{
		FDemoOptions Options;
		CLI::App App("The whole link on one machine, with no setup: a simulated Orvix sends a camera orbiting the stage "
					 "and two talents standing on the floor, two synthetic keyed people are sent as NDI sources, and a "
					 "headless Play session follows the camera, stands the talents as cards with their video and sends "
					 "its picture over NDI. After a few seconds the picture, as a separate NDI receiver gets it, is "
					 "written as PNG.",
			"orvix-link demo");
		App.add_option("--project", Options.ProjectDir, "Project folder (settings in Config/DefaultGame.ini)")->capture_default_str();
		// Zero is allowed: the picture is then taken as soon as both talents show.
		App.add_option("--seconds", Options.Seconds, "Seconds of play before the picture is written")
			->capture_default_str()
			->check(CLI::Range(0.0, 3600.0));
		App.add_flag("--keep-running", Options.bKeepRunning, "Keep the session running after the picture is written, until Ctrl-C");
		App.add_option("--out", Options.OutPath, "The PNG file to write")->capture_default_str();
		if (int ExitCode = 0; !ParseOptions(App, Args, Out, Err, ExitCode))
		{
			return ExitCode;
		}
		std::error_code DirError;
		// The error_code overload does not throw, and any failure is reported as a missing folder.
		if (!std::filesystem::is_directory(Options.ProjectDir, DirError))
		{
			Err << "orvix-link demo: project folder '" << Options.ProjectDir << "' does not exist\n";
			return 1;
		}
		if (Options.OutPath.empty())
		{
			return ReportUsageError(App, Err, "--out must not be empty");
		}

		const FNdiRuntimeChoice Runtime = ChooseNdiRuntime();
		if (Runtime.Path.empty())
		{
			Err << "orvix-link demo: no NDI runtime found, and no stand-in runtime beside orvix-link\n";
			return 1;
		}
		// Tracking goes to Settings.Port and the watch looks for the source named from
		// Settings.NdiName. Both are read from the project folder that Play is also given.
		const FOrvixLinkSettings Settings = Host::FHostSettingsFile(Options.ProjectDir).Read();
		const std::string PictureName = MakeNdiSourceName(Settings.NdiName);
		Out << "Simulated Orvix: camera 1 orbits the stage (" << FDemoTracking::OrbitRadiusMetres << " m out, "
			<< FDemoTracking::OrbitHeightMetres << " m up), talents 1 and 2 stand on the floor; sent to 127.0.0.1:" << Settings.Port
			<< ".\nSynthetic talents: NDI sources \"Orvix Talent 1\" and \"Orvix Talent 2\". Picture: NDI source \"" << PictureName
			<< "\".\n"
			<< std::endl;

		FDemoTalentSources Talents;
		std::string TalentError;
		// The sources start before tracking and the Play loop. On failure, Talents' destructor
		// frees any senders already made.
		if (!Talents.Start(static_cast<int32_t>(DemoTalents), TalentError))
		{
			Err << "orvix-link demo: " << TalentError << '\n';
			return 1;
		}
		FDemoTracking Tracking(Settings.Port);
		FPictureWatch Watch(PictureName, Options, Out);

		FPlayOptions Play;
		Play.ProjectDir = Options.ProjectDir;
		Play.bEmptyLevel = true;
		// The lambda keeps Watch by reference; Watch outlives the loop.
		Play.OnFrame = [&Watch](Host::FPlaySession& Session) { return Watch.OnFrame(Session); };
		const int PlayExit = RunPlayLoop(Play, Out, Err);
		if (PlayExit != 0)
		{
			return PlayExit;
		}

		Out << '\n';
		// The simulator's error is checked first, before the watch's results are judged.
		if (!Tracking.GetError().empty())
		{
			Err << "orvix-link demo: the simulated Orvix could not send: " << Tracking.GetError() << '\n';
			return 1;
		}
		if (!Watch.WriteError.empty())
		{
			Err << "orvix-link demo: " << Watch.WriteError << '\n';
			return 1;
		}
		if (!Watch.bWritten)
		{
			// Ctrl-C before the picture, or no picture at all.
			if (Watch.LastStatus.Camera.empty())
			{
				Out << "Stopped before the picture was written.\n";
				return 0;
			}
			Err << "orvix-link demo: no picture arrived over NDI within " << Options.Seconds + PictureTimeoutSeconds
				<< " s (receiver: " << Watch.Receiver.GetStatus() << ")\n";
			PrintStatus(Watch.LastStatus, Err);
			return 1;
		}
		// FirstPictureSeconds counts from the watch's creation, just before the loop.
		Out << Printf("First picture received over NDI %.2f s after the start.\n", Watch.FirstPictureSeconds);
		Out << "Status when the picture was taken:\n";
		PrintStatus(Watch.LastStatus, Out);
		return 0;
	}
}

/*
 * Runs the tracking receiver at 60 polls a second and reports what arrives, either as a table
 * redrawn every 30 polls or as one JSON line per datagram. RunMonitorCommand parses the options,
 * takes the FreeD lens from a project folder when there is one, then loops until Ctrl-C, --seconds
 * or --count. Each poll drains the socket in bursts, and the receiver hands every datagram to
 * OnDatagram through the observer set in the constructor. OnDatagram counts arrivals per camera or
 * talent in an FArrivals ring of ten 0.1 s buckets, so rates use fixed memory. Finish prints the
 * last table, or in JSON mode a note when lines fall short of reads.
 */
#include "Cli/MonitorCommand.h"

#include "Cli/JsonLine.h"
#include "Cli/ParseOptions.h"
#include "Cli/PoseJson.h"
#include "Cli/StopSignal.h"
#include "Core/Platform/Clock.h"
#include "Core/Platform/ManualTime.h"
#include "Core/Platform/Utf8Text.h"
#include "Core/Settings/TrackingSettings.h"
#include "Core/Tracking/OrvixLinkReceiver.h"
#include "Core/Tracking/TrackingSources.h"
#include "Host/Settings/SettingsFile.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <unistd.h>

namespace Orvix::Cli
{
	namespace
	{
		constexpr int PollsPerSecond = 60;
		// At 60 polls a second the table is redrawn twice a second.
		constexpr int PollsPerRedraw = 30;
		// Ten buckets of 0.1 s span exactly the one-second window that RateHz divides by.
		constexpr int RateBuckets = 10;
		constexpr double RateBucketSeconds = 0.1;
		// Reads per poll while the socket stays full: a flood is drained, not left to the system to drop.
		constexpr int MaxReadsPerPoll = 200;

		// A zero in Camera, Seconds or Count means no filter or no limit.
		struct FMonitorOptions
		{
			int Port = 40000;
			int Camera = 0;
			bool bJson = false;
			double Seconds = 0.0;
			int64_t Count = 0;
			std::string Sources;
			std::string ProjectDir;
		};

		// Arrivals of one number over the last second, in tenths: the true rate in fixed memory at any flood.
		struct FArrivals
		{
			// Each slot is tagged with the absolute bucket it counts, so a slot that was last
			// written a second or more ago is recognised as stale.
			int64_t BucketIds[RateBuckets] = {};
			int64_t Counts[RateBuckets] = {};

			void Add(double Received)
			{
				// For example, a receive time of 12.34 s gives bucket 123, which lands in slot 3.
				const int64_t Id = int64_t(std::floor(Received / RateBucketSeconds));
				// The double modulo keeps the slot between 0 and 9 even for a negative bucket id.
				const size_t Slot = size_t(((Id % RateBuckets) + RateBuckets) % RateBuckets);
				// A slot still holding an older bucket is reset before it counts; this is how old
				// arrivals fall out of the window.
				if (BucketIds[Slot] != Id)
				{
					BucketIds[Slot] = Id;
					Counts[Slot] = 0;
				}
				++Counts[Slot];
			}

			double RateHz(double Now) const
			{
				const int64_t NowId = int64_t(std::floor(Now / RateBucketSeconds));
				int64_t Total = 0;
				for (size_t Slot = 0; Slot < RateBuckets; ++Slot)
				{
					// Only the last ten buckets count: at NowId 130, a slot holding bucket 123
					// counts and one holding 113 does not.
					Total += BucketIds[Slot] > NowId - RateBuckets && BucketIds[Slot] <= NowId ? Counts[Slot] : 0;
				}
				// The current tenth is only partly elapsed, yet the total is still divided by the
				// full 1 s, so 45 arrivals in the window read as 45 Hz.
				return double(Total) / (RateBuckets * RateBucketSeconds);
			}
		};

		// Formats three doubles into one table cell; snprintf cuts off anything longer than 95
		// characters.
		std::string Format(const char* Pattern, double A, double B, double C)
		{
			char Text[96];
			std::snprintf(Text, sizeof(Text), Pattern, A, B, C);
			return Text;
		}

		// Owns the receiver, the per-id arrival rings and the counters that --count and the final
		// report rely on.
		class FMonitor
		{
		public:
			// The screen is cleared between redraws only when writing to std::cout and stdout is a
			// terminal; any other output gets its tables separated by blank lines.
			FMonitor(const FMonitorOptions& InOptions, std::ostream& InOut, std::ostream& InErr)
				: Options(InOptions), Out(InOut), Err(InErr), bClearScreen(&InOut == &std::cout && isatty(STDOUT_FILENO) != 0)
			{
				FOrvixTrackingOptions TrackingOptions;
				if (!Options.ProjectDir.empty())
				{
					// The lens the project's play session uses, so both show the same field of view.
					Host::FHostSettingsFile Project(Options.ProjectDir);
					for (const std::string& Problem : Project.GetProblems())
					{
						Err << "orvix-link monitor: " << ToValidUtf8(Project.GetPath().string() + ": " + Problem) << '\n';
					}
					// Only the lens and its problem text come from the project; accepted senders
					// come from --sources alone.
					const FOrvixTrackingOptions ProjectOptions = MakeTrackingOptions(Project.Read());
					TrackingOptions.Lens = ProjectOptions.Lens;
					TrackingOptions.Problem = ProjectOptions.Problem;
					Err << "orvix-link monitor: FreeD lens from " << ToValidUtf8(Project.GetPath().string()) << '\n';
				}
				// An unparsable --sources list refuses every sender rather than accepting all, and
				// its reason is appended to Problem, after "; " when the project already set one.
				if (std::string Error; !ParseTrackingSources(Options.Sources, TrackingOptions.Sources, Error))
				{
					TrackingOptions.bRefuseEverySender = true;
					TrackingOptions.Problem +=
						std::string(TrackingOptions.Problem.empty() ? "" : "; ") + "--sources: " + Error + " (no sender is accepted)";
				}
				Receiver.SetOptions(TrackingOptions);
				Receiver.SetObserver([this](const FOrvixReceivedDatagram& Datagram) { OnDatagram(Datagram); });
			}

			void PollOnce(int PollIndex, FManualFrameCounter& Frames)
			{
				// A poll that reads the receiver's per-poll maximum may have left more in the
				// socket, so polling repeats, up to 200 times; a shorter read ends the burst.
				for (int Reads = 0; Reads < MaxReadsPerPoll; ++Reads)
				{
					const int64_t ReadBefore = Receiver.GetReadCount();
					// The manual frame counter advances once per inner Poll, not once per
					// PollOnce.
					Frames.Advance();
					Receiver.Poll(Options.Port);
					if (Receiver.GetReadCount() - ReadBefore < FOrvixLinkReceiver::MaxDatagramsPerPoll)
					{
						break;
					}
				}
				// JSON lines are flushed on every poll so that a reader sees them promptly, and
				// error changes go to Err because no table shows them.
				if (Options.bJson)
				{
					Out.flush();
					ReportErrorChange();
				}
				else if (PollIndex % PollsPerRedraw == 0)
				{
					DrawTable(FClock::Seconds());
				}
			}

			void Finish(double Now)
			{
				if (!Options.bJson)
				{
					DrawTable(Now);
				}
				else if (Receiver.GetDroppedCount() > 0 || Printed < Receiver.GetReadCount())
				{
					// Lines that are missing must not pass for datagrams that never came.
					Err << "orvix-link monitor: " << Receiver.GetReadCount() << " datagrams read, " << Printed << " printed, "
						<< Receiver.GetRefusedCount() << " refused, " << Receiver.GetDroppedCount()
						<< " dropped by the system before they could be read\n";
				}
				Out.flush();
			}

			// Whether --count datagrams have arrived, shown or refused.
			bool HasSeenEnough() const { return Options.Count > 0 && Seen + Receiver.GetRefusedCount() >= Options.Count; }

		private:
			// Camera 0 shows every camera.
			bool ShowsCamera(int32_t CameraId) const { return Options.Camera == 0 || Options.Camera == CameraId; }

			void OnDatagram(const FOrvixReceivedDatagram& Datagram)
			{
				// Rates count every arrival before the --camera filter, so hidden cameras still
				// have rings.
				if (Datagram.bTalent)
				{
					Talents[Datagram.Talent.TalentId].Add(Datagram.Talent.ReceivedTime);
				}
				else
				{
					Cameras[Datagram.Camera.CameraId].Add(Datagram.Camera.ReceivedTime);
				}
				// Talent datagrams are never filtered by --camera.
				if (!Datagram.bTalent && !ShowsCamera(Datagram.Camera.CameraId))
				{
					return;
				}
				// Seen grows in table mode too, so --count can end either mode.
				++Seen;
				// The loop checks --count only between polls, so a burst can pass it; stopping
				// output here keeps the number of lines at Count or fewer.
				if (!Options.bJson || (Options.Count > 0 && Seen > Options.Count))
				{
					return;
				}
				// ordered_json keeps insertion order, so the receive time and sender follow the
				// pose fields.
				nlohmann::ordered_json Json = Datagram.bTalent ? TalentPoseJson(Datagram.Talent, true) : CameraPoseJson(Datagram.Camera);
				Json["received"] = Datagram.bTalent ? Datagram.Talent.ReceivedTime : Datagram.Camera.ReceivedTime;
				Json["sender"] = FormatIpv4(Datagram.SenderAddress);
				Out << JsonLine(Json) << '\n';
				++Printed;
			}

			void ReportErrorChange()
			{
				// A live socket error outranks the options problem, and each change is printed
				// once.
				const std::string& Error = Receiver.GetError().empty() ? Receiver.GetOptions().Problem : Receiver.GetError();
				// ShownError starts empty, so nothing is printed when all is well from the start;
				// the listening line appears only after an earlier error clears.
				if (Error != ShownError)
				{
					ShownError = Error;
					Err << (ShownError.empty() ? "orvix-link monitor: listening on UDP port " + std::to_string(Options.Port) : ShownError)
						<< '\n';
				}
			}

			void DrawTable(double Now)
			{
				std::string Table;
				if (bClearScreen)
				{
					// ANSI cursor-home followed by clear-screen.
					Table += "\x1b[H\x1b[2J";
				}
				Table += "orvix-link monitor, UDP port " + std::to_string(Options.Port) + "  (Ctrl-C ends)\n";
				if (!Receiver.GetError().empty())
				{
					Table += Receiver.GetError() + "  (retrying)\n";
				}
				if (!Receiver.GetOptions().Problem.empty())
				{
					Table += Receiver.GetOptions().Problem + "\n";
				}
				// Rows are built in a 256-byte buffer, and snprintf cuts off anything longer.
				char Line[256];
				std::snprintf(Line, sizeof(Line), "%-8s %-4s %-6s %-30s %-30s %8s %9s %7s %8s\n", "kind", "no.", "source", "position (cm)",
					"rotation (pitch, yaw, roll)", "fov", "datagrams", "rate Hz", "age s");
				Table += Line;
				const std::map<int32_t, int64_t>& CameraCounts = Receiver.GetCameraCounts();
				const std::map<int32_t, int64_t>& TalentCounts = Receiver.GetTalentCounts();
				for (const auto& [Id, Pose] : Receiver.GetCameraPoses())
				{
					if (!ShowsCamera(Id))
					{
						continue;
					}
					// Cameras[Id] creates an empty ring for an id that has not been counted yet,
					// which shows 0 Hz.
					std::snprintf(Line, sizeof(Line), "%-8s %-4d %-6s %-30s %-30s %8.3f %9lld %7.1f %8.2f\n", "camera", Id,
						Pose.bNative ? "exact" : "FreeD",
						Format("%.1f, %.1f, %.1f", Pose.Location.X, Pose.Location.Y, Pose.Location.Z).c_str(),
						Format("%.2f, %.2f, %.2f", Pose.Rotation.Pitch, Pose.Rotation.Yaw, Pose.Rotation.Roll).c_str(),
						double(Pose.FieldOfView), static_cast<long long>(CameraCounts.at(Id)), Cameras[Id].RateHz(Now),
						Now - Pose.ReceivedTime);
					Table += Line;
				}
				for (const auto& [Id, Pose] : Receiver.GetTalentPoses())
				{
					char Size[64];
					// A talent row puts its card's width and height, the lengths of its two edge
					// vectors, in the rotation column and "-" under fov.
					std::snprintf(Size, sizeof(Size), "card %.1f x %.1f cm", Pose.WidthVector.Size(), Pose.HeightVector.Size());
					std::snprintf(Line, sizeof(Line), "%-8s %-4d %-6s %-30s %-30s %8s %9lld %7.1f %8.2f\n", "talent", Id,
						Pose.bVisible ? "shown" : "hidden",
						Format("%.1f, %.1f, %.1f", Pose.Location.X, Pose.Location.Y, Pose.Location.Z).c_str(), Size, "-",
						static_cast<long long>(TalentCounts.at(Id)), Talents[Id].RateHz(Now), Now - Pose.ReceivedTime);
					Table += Line;
				}
				Table += "camera packets: " + std::to_string(Receiver.GetPacketCount()) + "\n";
				if (Receiver.GetDroppedCount() > 0)
				{
					Table += "dropped by the system: " + std::to_string(Receiver.GetDroppedCount()) +
						" (more arrived than could be read; the counts above miss them)\n";
				}
				if (Receiver.GetRefusedCount() > 0)
				{
					Table += "refused: " + std::to_string(Receiver.GetRefusedCount()) + " (last from " +
						FormatIpv4(Receiver.GetLastRefusedSender()) + ")\n";
				}
				Out << Table;
				// Without a screen clear, a blank line separates one table from the next.
				if (!bClearScreen)
				{
					Out << '\n';
				}
				Out.flush();
			}

			const FMonitorOptions& Options;
			std::ostream& Out;
			std::ostream& Err;
			const bool bClearScreen;
			FOrvixLinkReceiver Receiver;
			std::map<int32_t, FArrivals> Cameras;
			std::map<int32_t, FArrivals> Talents;
			std::string ShownError;
			int64_t Seen = 0;
			int64_t Printed = 0;
		};
	}

	int RunMonitorCommand(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err)
	{
		FMonitorOptions Options;
		CLI::App App("Listens for camera and talent tracking like the plugin does and shows what arrives.", "orvix-link monitor");
		App.add_option("--port", Options.Port, "UDP port to listen on")->check(UdpPortNumber())->capture_default_str();
		App.add_option("--camera", Options.Camera, "show only this camera number (0: all)")->capture_default_str();
		App.add_flag("--json", Options.bJson, "one JSON line per datagram received, with its receive time, instead of the table");
		App.add_option("--count", Options.Count, "stop after this many datagrams, shown or refused (0: no limit)")
			->check(CLI::NonNegativeNumber);
		App.add_option("--sources", Options.Sources, "accept only these senders, as TrackingSources (192.168.1.20, 10.0.0.0/24)");
		App.add_option("--seconds", Options.Seconds, "stop after this many seconds (0: run until Ctrl-C)")->check(CLI::NonNegativeNumber);
		App.add_option("--project", Options.ProjectDir,
			"read FreeD lens settings from this project, as play does (default: the current folder when it holds Config/DefaultGame.ini)");
		int ExitCode = 0;
		if (!ParseOptions(App, Args, Out, Err, ExitCode))
		{
			return ExitCode;
		}
		std::error_code Ignored;
		// With no --project, the current folder is used only when its config file exists; an error
		// from the check counts as absent.
		if (Options.ProjectDir.empty() && std::filesystem::is_regular_file(Host::FHostSettingsFile::ConfigPath("."), Ignored))
		{
			Options.ProjectDir = ".";
		}

		const FStopSignal StopSignal;
		// The monitor is the engine here: one frame per poll.
		FManualFrameCounter Frames;
		FMonitor Monitor(Options, Out, Err);
		const auto Start = std::chrono::steady_clock::now();
		// 1,000,000,000 / 60 gives 16,666,666 ns per poll.
		const auto Period = std::chrono::nanoseconds(1000000000 / PollsPerSecond);
		for (int PollIndex = 0; !FStopSignal::IsStopRequested(); ++PollIndex)
		{
			const auto Elapsed = std::chrono::steady_clock::now() - Start;
			// Both limits are checked before each poll, so a limit that is already reached
			// prevents any further read.
			if ((Options.Seconds > 0.0 && Elapsed >= std::chrono::duration<double>(Options.Seconds)) || Monitor.HasSeenEnough())
			{
				break;
			}
			Monitor.PollOnce(PollIndex, Frames);
			// Sleeping until a deadline counted from Start keeps polls on a fixed schedule without
			// drift; a late poll starts immediately.
			std::this_thread::sleep_until(Start + Period * (PollIndex + 1));
		}
		// The current time drives the last table's age and rate columns.
		Monitor.Finish(FClock::Seconds());
		return 0;
	}
}

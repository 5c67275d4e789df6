#include "Cli/MonitorCommand.h"

#include "Cli/ParseOptions.h"
#include "Cli/PoseJson.h"
#include "Cli/StopSignal.h"
#include "Core/Platform/Clock.h"
#include "Core/Platform/ManualTime.h"
#include "Core/Tracking/OrvixLinkReceiver.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <iostream>
#include <map>
#include <string>
#include <thread>

namespace Orvix::Cli
{
	namespace
	{
		constexpr int PollsPerSecond = 60;
		constexpr int PollsPerRedraw = 30;
		constexpr double RateWindowSeconds = 1.0;

		struct FMonitorOptions
		{
			int Port = 40000;
			int Camera = 0;
			bool bJson = false;
			double Seconds = 0.0;
		};

		// The receive times one number was seen updated with, for its rate over the last second.
		struct FSeenPose
		{
			double LastReceived = -1.0;
			std::deque<double> Updates;

			// True when the stored pose is new since the last look.
			bool Observe(double Received, double Now)
			{
				const bool bNew = Received != LastReceived;
				if (bNew)
				{
					LastReceived = Received;
					Updates.push_back(Received);
				}
				while (!Updates.empty() && Updates.front() <= Now - RateWindowSeconds)
				{
					Updates.pop_front();
				}
				return bNew;
			}
			double RateHz() const { return double(Updates.size()) / RateWindowSeconds; }
		};

		std::string Format(const char* Pattern, double A, double B, double C)
		{
			char Text[96];
			std::snprintf(Text, sizeof(Text), Pattern, A, B, C);
			return Text;
		}

		class FMonitor
		{
		public:
			FMonitor(const FMonitorOptions& InOptions, std::ostream& InOut, std::ostream& InErr)
				: Options(InOptions), Out(InOut), Err(InErr), bClearScreen(&InOut == &std::cout)
			{
			}

			void PollOnce(int PollIndex)
			{
				Receiver.Poll(Options.Port);
				const double Now = FClock::Seconds();
				if (Options.bJson)
				{
					PrintNewPoses(Now);
					ReportErrorChange();
				}
				else
				{
					ObserveAll(Now);
					if (PollIndex % PollsPerRedraw == 0)
					{
						DrawTable(Now);
					}
				}
			}

			void Finish(double Now)
			{
				if (!Options.bJson)
				{
					DrawTable(Now);
				}
				Out.flush();
			}

		private:
			bool ShowsCamera(int32_t CameraId) const { return Options.Camera == 0 || Options.Camera == CameraId; }

			void ObserveAll(double Now)
			{
				for (const auto& [Id, Pose] : Receiver.GetCameraPoses())
				{
					Cameras[Id].Observe(Pose.ReceivedTime, Now);
				}
				for (const auto& [Id, Pose] : Receiver.GetTalentPoses())
				{
					Talents[Id].Observe(Pose.ReceivedTime, Now);
				}
			}

			void PrintNewPoses(double Now)
			{
				for (const auto& [Id, Pose] : Receiver.GetCameraPoses())
				{
					if (Cameras[Id].Observe(Pose.ReceivedTime, Now) && ShowsCamera(Id))
					{
						nlohmann::ordered_json Json = CameraPoseJson(Pose);
						Json["received"] = Pose.ReceivedTime;
						Out << Json.dump() << '\n';
					}
				}
				for (const auto& [Id, Pose] : Receiver.GetTalentPoses())
				{
					if (Talents[Id].Observe(Pose.ReceivedTime, Now))
					{
						nlohmann::ordered_json Json = TalentPoseJson(Pose, true);
						Json["received"] = Pose.ReceivedTime;
						Out << Json.dump() << '\n';
					}
				}
				Out.flush();
			}

			void ReportErrorChange()
			{
				if (Receiver.GetError() != ShownError)
				{
					ShownError = Receiver.GetError();
					Err << (ShownError.empty() ? "orvix-link monitor: listening on UDP port " + std::to_string(Options.Port) : ShownError) << '\n';
				}
			}

			void DrawTable(double Now)
			{
				std::string Table;
				if (bClearScreen)
				{
					Table += "\x1b[H\x1b[2J";
				}
				Table += "orvix-link monitor, UDP port " + std::to_string(Options.Port) + "  (Ctrl-C ends)\n";
				if (!Receiver.GetError().empty())
				{
					Table += Receiver.GetError() + "  (retrying)\n";
				}
				char Line[256];
				std::snprintf(Line, sizeof(Line), "%-8s %-4s %-6s %-30s %-30s %8s %7s %8s\n", "kind", "no.", "source", "position (cm)",
					"rotation (pitch, yaw, roll)", "fov", "rate Hz", "age s");
				Table += Line;
				for (const auto& [Id, Pose] : Receiver.GetCameraPoses())
				{
					if (!ShowsCamera(Id))
					{
						continue;
					}
					std::snprintf(Line, sizeof(Line), "%-8s %-4d %-6s %-30s %-30s %8.3f %7.1f %8.2f\n", "camera", Id, Pose.bNative ? "exact" : "FreeD",
						Format("%.1f, %.1f, %.1f", Pose.Location.X, Pose.Location.Y, Pose.Location.Z).c_str(),
						Format("%.2f, %.2f, %.2f", Pose.Rotation.Pitch, Pose.Rotation.Yaw, Pose.Rotation.Roll).c_str(), double(Pose.FieldOfView),
						Cameras[Id].RateHz(), Now - Pose.ReceivedTime);
					Table += Line;
				}
				for (const auto& [Id, Pose] : Receiver.GetTalentPoses())
				{
					char Size[64];
					std::snprintf(Size, sizeof(Size), "card %.1f x %.1f cm", Pose.WidthVector.Size(), Pose.HeightVector.Size());
					std::snprintf(Line, sizeof(Line), "%-8s %-4d %-6s %-30s %-30s %8s %7.1f %8.2f\n", "talent", Id, Pose.bVisible ? "shown" : "hidden",
						Format("%.1f, %.1f, %.1f", Pose.Location.X, Pose.Location.Y, Pose.Location.Z).c_str(),
						Size, "-", Talents[Id].RateHz(),
						Now - Pose.ReceivedTime);
					Table += Line;
				}
				Table += "camera packets: " + std::to_string(Receiver.GetPacketCount()) + "\n";
				Out << Table;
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
			std::map<int32_t, FSeenPose> Cameras;
			std::map<int32_t, FSeenPose> Talents;
			std::string ShownError;
		};
	}

	int RunMonitorCommand(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err)
	{
		FMonitorOptions Options;
		CLI::App App("Listens for camera and talent tracking like the plugin does and shows what arrives.", "orvix-link monitor");
		App.add_option("--port", Options.Port, "UDP port to listen on")->check(UdpPortNumber())->capture_default_str();
		App.add_option("--camera", Options.Camera, "show only this camera number (0: all)")->capture_default_str();
		App.add_flag("--json", Options.bJson, "one JSON line per stored pose instead of the table");
		App.add_option("--seconds", Options.Seconds, "stop after this many seconds (0: run until Ctrl-C)")->check(CLI::NonNegativeNumber);
		int ExitCode = 0;
		if (!ParseOptions(App, Args, Out, Err, ExitCode))
		{
			return ExitCode;
		}

		const FStopSignal StopSignal;
		// The monitor is the engine here: one frame per poll.
		FManualFrameCounter Frames;
		FMonitor Monitor(Options, Out, Err);
		const auto Start = std::chrono::steady_clock::now();
		const auto Period = std::chrono::nanoseconds(1000000000 / PollsPerSecond);
		for (int PollIndex = 0; !FStopSignal::IsStopRequested(); ++PollIndex)
		{
			const auto Elapsed = std::chrono::steady_clock::now() - Start;
			if (Options.Seconds > 0.0 && Elapsed >= std::chrono::duration<double>(Options.Seconds))
			{
				break;
			}
			Frames.Advance();
			Monitor.PollOnce(PollIndex);
			std::this_thread::sleep_until(Start + Period * (PollIndex + 1));
		}
		Monitor.Finish(FClock::Seconds());
		return 0;
	}
}

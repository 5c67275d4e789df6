#include "Cli/LatencyCommand.h"

#include "Cli/HostPort.h"
#include "Cli/Latency/LatencySummary.h"
#include "Cli/Latency/PictureDifference.h"
#include "Cli/Ndi/NdiRuntimeChoice.h"
#include "Cli/ParseOptions.h"
#include "Cli/StopSignal.h"
#include "Core/Ndi/OrvixNdiInput.h"
#include "Core/Platform/Clock.h"
#include "Core/Platform/StringFormat.h"
#include "Core/Platform/UdpSocket.h"
#include "Host/Tracking/CameraShot.h"
#include "Host/Tracking/TrackingDatagrams.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace Orvix::Cli
{
	namespace
	{
		struct FLatencyOptions
		{
			std::string To = "127.0.0.1:40000";
			std::string Source;
			// Looking up, then looking down, from the side of the stage: every part of the picture
			// differs between the two, whatever the level holds.
			std::string Views = "25,-90,0/-25,-90,0";
			std::vector<double> Position = {0.0, -5.0, 1.7};
			int Camera = 1;
			double Rate = 60.0;
			int Switches = 20;
			double Hold = 0.5;
			double Timeout = 20.0;
			bool bJson = false;
		};

		// How often the picture is looked at: well below a frame at any stream rate.
		constexpr auto PollInterval = std::chrono::microseconds(500);
		// A change below this mean difference (of 255) is noise, not a new view.
		constexpr double MinChangeThreshold = 4.0;
		// Seconds a switch may take before the command gives up on it.
		constexpr double SwitchTimeout = 5.0;

		// "PITCH,YAW,ROLL", degrees.
		bool ParseRotation(const std::string& Text, FRotator& OutRotation)
		{
			double Values[3] = {};
			char Tail = 0;
			if (std::sscanf(Text.c_str(), "%lf,%lf,%lf%c", &Values[0], &Values[1], &Values[2], &Tail) != 3 || !std::isfinite(Values[0]) ||
				!std::isfinite(Values[1]) || !std::isfinite(Values[2]))
			{
				return false;
			}
			OutRotation = FRotator(Values[0], Values[1], Values[2]);
			return true;
		}

		bool ParseViews(const std::string& Text, std::array<FRotator, 2>& OutViews)
		{
			const size_t Slash = Text.find('/');
			return Slash != std::string::npos && ParseRotation(Text.substr(0, Slash), OutViews[0]) &&
				ParseRotation(Text.substr(Slash + 1), OutViews[1]);
		}

		// One switch at a time: tracking goes out at the rate, the picture is looked at between
		// datagrams, both on this thread, so the switch moment is the send of one datagram.
		class FLatencyMeter
		{
		public:
			FLatencyMeter(const FLatencyOptions& InOptions, FUdpSocket& InSocket, std::string InHost, int32_t InPort,
				const std::array<FRotator, 2>& Views)
				: Options(InOptions), Socket(InSocket), Host(std::move(InHost)), Port(InPort), Input(InOptions.Source)
			{
				for (size_t Index = 0; Index < Datagrams.size(); ++Index)
				{
					Host::FCameraShot Shot;
					Shot.CameraId = static_cast<uint8_t>(Options.Camera);
					std::copy_n(Options.Position.begin(), 3, Shot.Position);
					Shot.Rotation = Views[Index];
					Datagrams[Index] = Host::EncodeOrvixCamera(Host::MakeCameraDatagram(Shot));
				}
			}

			// False with the reason in OutError.
			bool Run(std::vector<double>& OutSamplesMs, double& OutFrameRate, std::string& OutError)
			{
				// The first hold is longer: the OrvixLink may take a moment to follow the first datagram.
				if (!WaitForTheFirstPicture(OutError) || !Hold(OutError))
				{
					return false;
				}
				for (int32_t Switch = 0; Switch < Options.Switches; ++Switch)
				{
					if (!Hold(OutError))
					{
						return false;
					}
					std::optional<double> Latency = MeasureOneSwitch(OutError);
					if (!Latency)
					{
						OutError = OutError.empty()
							? Printf("the picture did not change within %g s after switch %d: is the OrvixLink at %s "
									 "the one sending \"%s\", and does its camera %d follow tracking?",
								  SwitchTimeout, Switch + 1, Options.To.c_str(), Options.Source.c_str(), Options.Camera)
							: OutError;
						return false;
					}
					OutSamplesMs.push_back(*Latency * 1000.0);
				}
				OutFrameRate = HeldSeconds > 0.0 ? static_cast<double>(HeldFrames) / HeldSeconds : 0.0;
				return true;
			}

		private:
			bool SendView(std::string& OutError)
			{
				const auto& Datagram = Datagrams[CurrentView];
				NextSendTime = FClock::Seconds() + 1.0 / Options.Rate;
				return Socket.SendTo(Host, Port, Datagram.data(), static_cast<int32_t>(Datagram.size()), OutError);
			}

			// Keeps the tracking going at the rate; true when a new picture arrived.
			bool Pump(FPicture& OutPicture, std::string& OutError, bool& bOutSendFailed)
			{
				bOutSendFailed = false;
				if (FClock::Seconds() >= NextSendTime && !SendView(OutError))
				{
					bOutSendFailed = true;
					return false;
				}
				// The receiver hands over its buffer; the copy (well under a millisecond at 1080p) keeps
				// the picture for comparing after the receiver reuses that buffer.
				FOrvixFrameBytes Frame;
				if (Input.Fetch(Frame, OutPicture.Size.X, OutPicture.Size.Y))
				{
					OutPicture.Bgra.assign(Frame->begin(), Frame->end());
					return true;
				}
				std::this_thread::sleep_for(PollInterval);
				return false;
			}

			bool WaitForTheFirstPicture(std::string& OutError)
			{
				const double Deadline = FClock::Seconds() + Options.Timeout;
				bool bSendFailed = false;
				while (FClock::Seconds() < Deadline && !FStopSignal::IsStopRequested())
				{
					if (Pump(Reference, OutError, bSendFailed))
					{
						return true;
					}
					if (bSendFailed)
					{
						return false;
					}
				}
				OutError = Printf("no picture from an NDI source ending in \"%s\" within %g s (%s)", Options.Source.c_str(),
					Options.Timeout, Input.GetStatus().c_str());
				return false;
			}

			// Keeps the current view until the picture has settled; learns how much it moves on its
			// own (animation, talent video), so that only a real switch counts as a change.
			bool Hold(std::string& OutError)
			{
				const double Start = FClock::Seconds();
				Noise = 0.0;
				int64_t Frames = 0;
				FPicture Picture;
				bool bSendFailed = false;
				while (FClock::Seconds() - Start < Options.Hold)
				{
					if (FStopSignal::IsStopRequested())
					{
						OutError = "interrupted";
						return false;
					}
					if (Pump(Picture, OutError, bSendFailed))
					{
						// The first half may still show the last switch arriving.
						if (FClock::Seconds() - Start >= Options.Hold / 2.0)
						{
							Noise = (std::max)(Noise, MeasurePictureDifference(Picture, Reference));
						}
						std::swap(Reference, Picture);
						++Frames;
					}
					else if (bSendFailed)
					{
						return false;
					}
				}
				HeldFrames += Frames;
				HeldSeconds += FClock::Seconds() - Start;
				return true;
			}

			// Seconds from the first datagram of the other view to the first picture that differs
			// from the settled one; none on time-out or a failed send (OutError then says why).
			std::optional<double> MeasureOneSwitch(std::string& OutError)
			{
				// The first change after a hold may still be settling noise: a switch must stand out.
				const double Threshold = (std::max)(MinChangeThreshold, 3.0 * Noise);
				CurrentView = 1 - CurrentView;
				const double SwitchTime = FClock::Seconds();
				if (!SendView(OutError))
				{
					return std::nullopt;
				}
				FPicture Picture;
				bool bSendFailed = false;
				while (FClock::Seconds() - SwitchTime < SwitchTimeout && !FStopSignal::IsStopRequested())
				{
					if (Pump(Picture, OutError, bSendFailed))
					{
						const double ArrivalTime = FClock::Seconds();
						if (MeasurePictureDifference(Picture, Reference) > Threshold)
						{
							std::swap(Reference, Picture);
							return ArrivalTime - SwitchTime;
						}
					}
					else if (bSendFailed)
					{
						return std::nullopt;
					}
				}
				return std::nullopt;
			}

			const FLatencyOptions& Options;
			FUdpSocket& Socket;
			const std::string Host;
			const int32_t Port;
			FOrvixNdiInput Input;
			std::array<std::array<uint8_t, 64>, 2> Datagrams;
			size_t CurrentView = 0;
			double NextSendTime = 0.0;
			FPicture Reference;
			double Noise = 0.0;
			int64_t HeldFrames = 0;
			double HeldSeconds = 0.0;
		};
	}

	int RunLatency(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err)
	{
		FLatencyOptions Options;
		CLI::App App("Measures the whole loop of an OrvixLink (a headless session, or Unreal on another PC): sends camera "
					 "tracking to --to, switches the camera between two views, watches the picture on the NDI source "
					 "--source and reports the time from each switch's first datagram to the first picture that changed, "
					 "in milliseconds and in frames of the stream: median, 95th percentile and worst. Set the host's "
					 "tracking delay from it.",
			"orvix-link latency");
		App.add_option("--to", Options.To, "where the OrvixLink listens for tracking, HOST:PORT")->capture_default_str();
		App.add_option("--source", Options.Source, "the end of the NDI source's name, e.g. \"(Orvix Unreal)\"")->required();
		App.add_option("--views", Options.Views, "the two views switched between: PITCH,YAW,ROLL/PITCH,YAW,ROLL in degrees")
			->capture_default_str();
		App.add_option("--position", Options.Position, "camera position x,y,z in metres (host frame)")
			->delimiter(',')
			->expected(3)
			->capture_default_str();
		App.add_option("--camera", Options.Camera, "camera number the OrvixLink follows")->check(CLI::Range(0, 255))->capture_default_str();
		App.add_option("--rate", Options.Rate, "tracking datagrams per second")->check(CLI::Range(1.0, 1000.0))->capture_default_str();
		App.add_option("--switches", Options.Switches, "switches measured, at least 20")
			->check(CLI::Range(20, 10000))
			->capture_default_str();
		App.add_option("--hold", Options.Hold, "seconds each view is held before the next switch")
			->check(CLI::Range(0.05, 60.0))
			->capture_default_str();
		App.add_option("--timeout", Options.Timeout, "seconds to wait for the first picture")
			->check(CLI::Range(0.1, 3600.0))
			->capture_default_str();
		App.add_flag("--json", Options.bJson, "print the result as one JSON object");
		if (int ExitCode = 0; !ParseOptions(App, Args, Out, Err, ExitCode))
		{
			return ExitCode == 0 ? 0 : 2;
		}
		std::string Host;
		int32_t Port = 0;
		if (!SplitHostPort(Options.To, Host, Port))
		{
			Err << "orvix-link latency: --to must be HOST:PORT with a port from 1 to 65535, not '" << Options.To << "'\n";
			return 2;
		}
		std::array<FRotator, 2> Views;
		if (!ParseViews(Options.Views, Views))
		{
			Err << "orvix-link latency: --views must be PITCH,YAW,ROLL/PITCH,YAW,ROLL, not '" << Options.Views << "'\n";
			return 2;
		}
		if (Options.Source.empty())
		{
			Err << "orvix-link latency: --source must not be empty\n";
			return 2;
		}
		if (Options.Position.size() != 3)
		{
			Err << "orvix-link latency: --position must be x,y,z in metres\n";
			return 2;
		}

		const FNdiRuntimeChoice Choice = ChooseNdiRuntime();
		if (!Choice.Note.empty())
		{
			Err << Choice.Note << '\n';
		}
		std::string Error;
		const std::unique_ptr<FUdpSocket> Socket = FUdpSocket::OpenSender(Error);
		if (!Socket)
		{
			Err << "orvix-link latency: " << Error << '\n';
			return 1;
		}
		const FStopSignal CtrlC;
		FLatencyMeter Meter(Options, *Socket, Host, Port, Views);
		std::vector<double> SamplesMs;
		double FrameRate = 0.0;
		if (!Meter.Run(SamplesMs, FrameRate, Error))
		{
			Err << "orvix-link latency: " << Error << '\n';
			return 1;
		}

		const FLatencySummary Summary = SummariseLatencies(SamplesMs);
		const double FrameMs = FrameRate > 0.0 ? 1000.0 / FrameRate : 0.0;
		const auto Frames = [FrameMs](double Ms) { return FrameMs > 0.0 ? Ms / FrameMs : 0.0; };
		if (Options.bJson)
		{
			Out << FormatLatencyJson(Options.To, Options.Source, SamplesMs, FrameRate) << '\n';
		}
		else
		{
			Out << Printf("Tracking datagram to changed picture, %d switches, stream at %.2f frames/s:\n",
					   static_cast<int>(SamplesMs.size()), FrameRate)
				<< Printf("  median           %7.1f ms  %5.2f frames\n", Summary.MedianMs, Frames(Summary.MedianMs))
				<< Printf("  95th percentile  %7.1f ms  %5.2f frames\n", Summary.Percentile95Ms, Frames(Summary.Percentile95Ms))
				<< Printf("  worst            %7.1f ms  %5.2f frames\n", Summary.WorstMs, Frames(Summary.WorstMs));
		}
		return 0;
	}
}

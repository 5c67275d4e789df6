#include "Cli/DemoCommand.h"

#include "Cli/CommandLine.h"
#include "Cli/PlayLoop.h"
#include "Core/Platform/Clock.h"
#include "Core/Platform/UdpSocket.h"
#include "Host/Settings/SettingsFile.h"
#include "Host/Tracking/CameraShot.h"

#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <cmath>
#include <ostream>
#include <thread>

namespace Orvix::Cli
{
	namespace
	{
		constexpr double OrbitRadiusMetres = 3.0;
		constexpr double OrbitHeightMetres = 1.6;
		constexpr double OrbitSecondsPerTurn = 12.0;
		constexpr double SendRate = 60.0;

		// The simulated host: native camera datagrams of an orbit around the origin, to the loopback
		// port, from StartDelay on until Stop.
		void SendOrbit(int32_t Port, double StartDelaySeconds, const std::atomic<bool>& Stop, std::string& OutError)
		{
			std::unique_ptr<FUdpSocket> Socket = FUdpSocket::OpenSender(OutError);
			if (!Socket)
			{
				return;
			}
			const double Start = FClock::Seconds();
			while (!Stop.load() && FClock::Seconds() - Start < StartDelaySeconds)
			{
				std::this_thread::sleep_for(std::chrono::milliseconds(20));
			}
			Host::FCameraShot Shot;
			Shot.CameraId = 1;
			Shot.FieldOfView = 50.0f;
			Shot.Focus = 3.0f;
			while (!Stop.load())
			{
				const double Angle = (FClock::Seconds() - Start) / OrbitSecondsPerTurn * 2.0 * 3.141592653589793;
				const Host::FCameraShot Orbit = Host::MakeOrbitShot(Shot, OrbitRadiusMetres, OrbitHeightMetres, Angle);
				const auto Bytes = Host::EncodeOrvixCamera(Host::MakeCameraDatagram(Orbit));
				std::string SendError;
				// A lost datagram is what UDP allows; the next one follows a frame later.
				Socket->SendTo("127.0.0.1", Port, Bytes.data(), static_cast<int32_t>(Bytes.size()), SendError);
				std::this_thread::sleep_for(std::chrono::duration<double>(1.0 / SendRate));
			}
		}
	}

	int RunDemo(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err)
	{
		FPlayOptions Options;
		Options.Seconds = 10.0;
		Options.PlacementEverySeconds = 1.0;
		double Delay = 2.0;
		CLI::App App("Tracking end to end on one machine: a simulated Orvix sends a camera orbiting the origin to the "
					 "project's port, and a headless Play session follows it. Watch the status line go from listening "
					 "to following and the camera move.",
			"orvix-link demo");
		App.add_option("--project", Options.ProjectDir, "Project folder (settings in Config/DefaultGame.ini)")
			->capture_default_str();
		App.add_option("--seconds", *Options.Seconds, "How long the session runs")
			->capture_default_str()
			->check(CLI::PositiveNumber);
		App.add_option("--delay", Delay, "Seconds before the simulated Orvix starts sending")
			->capture_default_str()
			->check(CLI::NonNegativeNumber);
		if (const std::optional<int> Exit = ParseCommandLine(App, Args, Out, Err))
		{
			return *Exit;
		}

		const int32_t Port = Host::FHostSettingsFile(Options.ProjectDir).Read().Port;
		Out << "Simulated Orvix: camera 1 orbits the origin (" << OrbitRadiusMetres << " m radius, " << OrbitHeightMetres
			<< " m high) and sends to 127.0.0.1:" << Port << " after " << Delay << " s.\n";

		std::atomic<bool> bStop{false};
		std::string SenderError;
		std::thread Sender([&] { SendOrbit(Port, Delay, bStop, SenderError); });
		const int Exit = RunPlayLoop(Options, Out, Err);
		bStop.store(true);
		Sender.join();
		if (!SenderError.empty())
		{
			Err << "orvix-link demo: the simulated Orvix could not send: " << SenderError << '\n';
			return 1;
		}
		return Exit;
	}
}

/*
 * Implements the send command, which sends tracking datagrams over UDP at a fixed rate as the host
 * would. RunSendCommand parses the options, then either takes --raw hex bytes as given or builds
 * each datagram with MakeDatagram from a camera shot (static or orbiting, native or FreeD
 * encoding) or from a talent pose. Before sending, FreeD losses are reported on Err and the first
 * built datagram is run through the core decoders by ReceiverRefusal. The send loop then paces
 * datagrams against a fixed schedule until the count, the time limit or a stop request ends it.
 */
#include "Cli/SendCommand.h"

#include "Cli/HexDatagram.h"
#include "Cli/HostPort.h"
#include "Cli/ParseOptions.h"
#include "Cli/StopSignal.h"
#include "Core/Math/MathConstants.h"
#include "Core/Platform/StringFormat.h"
#include "Core/Platform/UdpSocket.h"
#include "Core/Tracking/FreeDDecoder.h"
#include "Core/Tracking/OrvixDecoder.h"
#include "Core/Tracking/TalentDecoder.h"
#include "Host/Tracking/CameraShot.h"
#include "Host/Tracking/TrackingDatagrams.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace Orvix::Cli
{
	namespace
	{
		// The defaults give a static native camera 1 placed 5 m along -Y and 1.7 m up; a Count or
		// Seconds of 0 means no limit, and a Talent of 0 means a camera is sent.
		struct FSendOptions
		{
			std::string To = "127.0.0.1:40000";
			std::string Format = "native";
			int Camera = 1;
			double Rate = 60.0;
			double Seconds = 0.0;
			int64_t Count = 0;
			std::string Path = "static";
			std::vector<double> Position = {0.0, -5.0, 1.7};
			std::vector<double> Rotation = {0.0, -90.0, 0.0}; // from -Y towards the origin
			float Fov = 60.0f;
			float Aspect = 16.0f / 9.0f;
			float Focus = 0.0f;
			double Radius = 5.0;
			double Height = 1.7;
			double Period = 10.0;
			int Talent = 0;
			std::vector<double> At = {0.0, 0.0, 0.0};
			std::vector<double> WidthVector = {1.0, 0.0, 0.0};
			std::vector<double> HeightVector = {0.0, 0.0, 1.8};
			int Visible = 1;
			std::string Raw;
		};

		float ToFloat(double Value)
		{
			return static_cast<float>(Value);
		}

		// FreeD carries positions in signed 24-bit steps of 1/64 mm.
		constexpr double FreeDReachMetres = 8388607.0 / 64000.0;

		// What FreeD cannot carry of the chosen camera, and what is sent instead.
		std::vector<std::string> DescribeFreeDChanges(const FSendOptions& Options, bool bAspectGiven)
		{
			std::vector<std::string> Changes;
			if (bAspectGiven)
			{
				Changes.push_back("FreeD carries no aspect ratio: --aspect is not sent (the receiver uses 16:9)");
			}
			if (Options.Focus != 0.0f)
			{
				Changes.push_back("FreeD focus is read only with FreeDFocusUnits set: --focus is not sent");
			}
			// The default FreeD lens spans 18 to 120 mm on a 36 mm sensor.
			const double WidestFov = 90.0;
			// The narrowest view is half the 36 mm sensor over the longest focal length:
			// 2·atan(18/120) ≈ 17.06 degrees, just as the widest, 2·atan(18/18), is 90.
			const double NarrowestFov = 2.0 * std::atan(18.0 / 120.0) * RadiansToDegrees;
			// For example --fov 120 is reported as sent at 90.00 and --fov 10 as sent at 17.06.
			if (Options.Fov > WidestFov || Options.Fov < NarrowestFov)
			{
				Changes.push_back(Printf("FreeD zoom on the default lens spans %.2f to %.2f degrees: --fov %g is sent as %.2f",
					NarrowestFov, WidestFov, double(Options.Fov), std::clamp(double(Options.Fov), NarrowestFov, WidestFov)));
			}
			// Only the static path is checked, since orbit positions are worked out on each tick
			// from the radius and height.
			if (Options.Path == "static")
			{
				for (size_t Axis = 0; Axis < 3; ++Axis)
				{
					// The reach is 8388607 / 64000 ≈ 131.072 m, so --position 200,0,0 reports x as
					// sent at 131.072.
					if (std::abs(Options.Position[Axis]) > FreeDReachMetres)
					{
						Changes.push_back(Printf("FreeD positions reach %.3f m: --position %c %g is sent as %.3f", FreeDReachMetres,
							"xyz"[Axis], Options.Position[Axis], std::clamp(Options.Position[Axis], -FreeDReachMetres, FreeDReachMetres)));
					}
				}
			}
			return Changes;
		}

		// Why the receiver would refuse Datagram; empty when it would store it.
		std::string ReceiverRefusal(const std::vector<uint8_t>& Datagram)
		{
			const int32_t Size = int32_t(Datagram.size());
			const char* Reason = nullptr;
			FOrvixTalentPose Talent;
			FOrvixCameraPose Camera;
			// Dispatches on the datagram's shape: a fourth byte of 'T' means a talent datagram,
			// exactly 64 bytes a native camera, and anything else is tried as FreeD with the
			// default lens; the decoded poses are discarded and only the reason is kept.
			if (Size >= 4 && Datagram[3] == 'T')
			{
				return DecodeTalent(Datagram.data(), Size, Talent, &Reason) ? std::string() : std::string(Reason);
			}
			if (Size == 64)
			{
				return DecodeOrvix(Datagram.data(), Size, Camera, &Reason) ? std::string() : std::string(Reason);
			}
			return DecodeFreeD(Datagram.data(), Size, FOrvixFreeDLens(), Camera, &Reason) ? std::string() : std::string(Reason);
		}

		// What one tick sends, given the seconds since the start.
		std::vector<uint8_t> MakeDatagram(const FSendOptions& Options, const std::vector<uint8_t>& Raw, double Elapsed)
		{
			// Raw bytes take precedence over every other option, and the same bytes go out on each
			// tick.
			if (!Raw.empty())
			{
				return Raw;
			}
			// A talent number selects talent datagrams, so --format, --path and the camera options
			// are then ignored.
			if (Options.Talent > 0)
			{
				Host::FOrvixTalentDatagram Talent;
				Talent.TalentId = uint8_t(Options.Talent);
				Talent.bVisible = Options.Visible != 0;
				for (int Axis = 0; Axis < 3; ++Axis)
				{
					Talent.Base[Axis] = Options.At[size_t(Axis)];
					Talent.Width[Axis] = ToFloat(Options.WidthVector[size_t(Axis)]);
					Talent.Height[Axis] = ToFloat(Options.HeightVector[size_t(Axis)]);
				}
				const auto Bytes = Host::EncodeOrvixTalent(Talent);
				return std::vector<uint8_t>(Bytes.begin(), Bytes.end());
			}

			Host::FCameraShot Shot;
			Shot.CameraId = uint8_t(Options.Camera);
			for (int Axis = 0; Axis < 3; ++Axis)
			{
				Shot.Position[Axis] = Options.Position[size_t(Axis)];
			}
			Shot.Rotation = FRotator(Options.Rotation[0], Options.Rotation[1], Options.Rotation[2]);
			Shot.FieldOfView = Options.Fov;
			Shot.Aspect = Options.Aspect;
			Shot.Focus = Options.Focus;
			if (Options.Path == "orbit")
			{
				// The static position and rotation form the base shot, and the orbit angle grows
				// by 2π per Period: with Period 10, an Elapsed of 2.5 gives π/2, a quarter turn.
				Shot = Host::MakeOrbitShot(Shot, Options.Radius, Options.Height, 2.0 * OrvixPi * Elapsed / Options.Period);
			}
			if (Options.Format == "freed")
			{
				const auto Bytes = Host::EncodeFreeD(Host::MakeFreeDMessage(Shot));
				return std::vector<uint8_t>(Bytes.begin(), Bytes.end());
			}
			const auto Bytes = Host::EncodeOrvixCamera(Host::MakeCameraDatagram(Shot));
			return std::vector<uint8_t>(Bytes.begin(), Bytes.end());
		}
	}

	int RunSendCommand(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err)
	{
		FSendOptions Options;
		CLI::App App("Simulates the host: sends camera tracking (native or FreeD), talent datagrams or raw bytes over UDP. "
					 "Positions in metres in the host's frame (right-handed, Z up); rotation and field of view in degrees "
					 "as the plugin shows them. Runs until Ctrl-C unless --seconds or --count is given.",
			"orvix-link send");
		App.add_option("--to", Options.To, "destination HOST:PORT")->capture_default_str();
		App.add_option("--format", Options.Format, "camera datagram")->check(CLI::IsMember({"native", "freed"}))->capture_default_str();
		App.add_option("--camera", Options.Camera, "camera number 0 to 255")->check(CLI::Range(0, 255))->capture_default_str();
		App.add_option("--rate", Options.Rate, "datagrams per second")->check(CLI::Range(0.001, 100000.0))->capture_default_str();
		App.add_option("--seconds", Options.Seconds, "stop after this many seconds")->check(CLI::NonNegativeNumber);
		App.add_option("--count", Options.Count, "stop after this many datagrams")->check(CLI::NonNegativeNumber);
		App.add_option("--path", Options.Path, "camera path")->check(CLI::IsMember({"static", "orbit"}))->capture_default_str();
		App.add_option("--position", Options.Position, "static camera position x,y,z in metres")->delimiter(',')->expected(3);
		App.add_option("--rotation", Options.Rotation, "static camera rotation pitch,yaw,roll in degrees")->delimiter(',')->expected(3);
		App.add_option("--fov", Options.Fov, "horizontal field of view in degrees")->check(CLI::Range(1.0, 170.0))->capture_default_str();
		App.add_option("--aspect", Options.Aspect, "aspect ratio, width / height")->check(CLI::Range(0.11, 9.9))->capture_default_str();
		App.add_option("--focus", Options.Focus, "focus distance in metres (0: none)")->capture_default_str();
		App.add_option("--radius", Options.Radius, "orbit radius in metres")->capture_default_str();
		App.add_option("--height", Options.Height, "orbit height in metres")->capture_default_str();
		App.add_option("--period", Options.Period, "seconds per orbit turn")->check(CLI::PositiveNumber)->capture_default_str();
		App.add_option("--talent", Options.Talent, "send talent datagrams for this talent number (1 to 255) instead of a camera")
			->check(CLI::Range(1, 255));
		App.add_option("--at", Options.At, "talent base point x,y,z in metres")->delimiter(',')->expected(3);
		App.add_option("--width-vector", Options.WidthVector, "talent card width vector x,y,z in metres")->delimiter(',')->expected(3);
		App.add_option("--height-vector", Options.HeightVector, "talent card height vector x,y,z in metres")->delimiter(',')->expected(3);
		App.add_option("--visible", Options.Visible, "talent visible flag, 0 or 1")->check(CLI::Range(0, 1))->capture_default_str();
		const CLI::Option* RawOption =
			App.add_option("--raw", Options.Raw, "send this datagram as hexadecimal (once, unless --count or --seconds)");
		const CLI::Option* AspectOption = App.get_option("--aspect");
		int ExitCode = 0;
		// A false return ends the command with the exit code that ParseOptions put in ExitCode.
		if (!ParseOptions(App, Args, Out, Err, ExitCode))
		{
			return ExitCode;
		}

		std::string Host;
		int32_t Port = 0;
		if (!SplitHostPort(Options.To, Host, Port))
		{
			return ReportUsageError(App, Err, "--to must be HOST:PORT with a port from 1 to 65535, not '" + Options.To + "'");
		}
		std::vector<uint8_t> Raw;
		std::string Error;
		if (RawOption->count() > 0)
		{
			// When parsing yields no bytes and no error, the message given is "no bytes" instead
			// of a malformed-hex report.
			if (!ParseHexDatagram(Options.Raw, Raw, Error) || Raw.empty())
			{
				return ReportUsageError(
					App, Err, "--raw: " + (Raw.empty() && Error.empty() ? std::string("no bytes") : "malformed hex: " + Error));
			}
			// Without --count or --seconds a raw datagram goes out once instead of until Ctrl-C.
			if (Options.Count == 0 && Options.Seconds == 0.0)
			{
				Options.Count = 1;
			}
		}
		else if (Options.Talent == 0 && Options.Format == "freed")
		{
			// These are warnings only: sending goes on with the clamped values.
			for (const std::string& Change : DescribeFreeDChanges(Options, AspectOption->count() > 0))
			{
				Err << "orvix-link send: " << Change << '\n';
			}
		}
		// Raw bytes go out as given: sending what the receiver refuses is what --raw is for.
		if (RawOption->count() == 0)
		{
			// Only the first tick's datagram (Elapsed 0) is checked, and before any socket is
			// opened; a refusal exits with 2.
			if (const std::string Refusal = ReceiverRefusal(MakeDatagram(Options, Raw, 0.0)); !Refusal.empty())
			{
				Err << "orvix-link send: the receiver would refuse this pose (" << Refusal
					<< "): check --fov and --aspect (the vertical field of view must be above 0.5 and below 179 degrees) "
					   "and that every number is finite\n";
				return 2;
			}
		}
		const std::unique_ptr<FUdpSocket> Socket = FUdpSocket::OpenSender(Error);
		if (!Socket)
		{
			Err << "orvix-link send: " << Error << '\n';
			return 1;
		}

		// The stop signal object lives until the function returns, and the loop checks
		// IsStopRequested before each datagram, so Ctrl-C ends the run between sends.
		const FStopSignal StopSignal;
		const auto Start = std::chrono::steady_clock::now();
		const auto Period = std::chrono::duration<double>(1.0 / Options.Rate);
		int64_t Sent = 0;
		while (!FStopSignal::IsStopRequested() && (Options.Count == 0 || Sent < Options.Count))
		{
			// Wall-clock time only decides the --seconds cutoff: with --seconds 1 at --rate 60,
			// about 60 datagrams go out.
			const double Elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
			if (Options.Seconds > 0.0 && Elapsed >= Options.Seconds)
			{
				break;
			}
			// The pose time is Sent / Rate, not the wall clock, so each datagram moves the orbit
			// by the same step even when sends run late.
			const std::vector<uint8_t> Datagram = MakeDatagram(Options, Raw, double(Sent) / Options.Rate);
			// A failed send ends the run with 1 and prints no summary line.
			if (!Socket->SendTo(Host, Port, Datagram.data(), int32_t(Datagram.size()), Error))
			{
				Err << "orvix-link send: " << Error << '\n';
				return 1;
			}
			++Sent;
			// Each wait aims at Start plus Sent periods, so delays do not add up: at --rate 60
			// datagram n (counting from 0) is due at n/60 s, and a sender that falls behind sends
			// without waiting until it catches up.
			std::this_thread::sleep_until(Start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(Period * double(Sent)));
		}
		// "datagram" is used for exactly one and "datagrams" for any other count, 0 included.
		Out << "sent " << Sent << " datagram" << (Sent == 1 ? "" : "s") << " to " << Host << ':' << Port << '\n';
		return 0;
	}
}

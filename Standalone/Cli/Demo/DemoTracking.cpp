/*
 * Simulates Orvix's tracking output. The constructor starts a thread that opens a UDP sender and,
 * each round, sends one native camera datagram and two talent datagrams to the loopback port. The
 * destructor sets bStop and joins. If the socket cannot be opened, the thread ends and leaves the
 * reason in Error, which GetError reads under ErrorLock.
 */
#include "Cli/Demo/DemoTracking.h"

#include "Core/Math/MathConstants.h"
#include "Core/Platform/Clock.h"
#include "Core/Platform/UdpSocket.h"
#include "Host/Tracking/CameraShot.h"
#include "Host/Tracking/TrackingDatagrams.h"

#include <chrono>
#include <cmath>

namespace Orvix::Cli
{
	namespace
	{
		constexpr double SendRate = 60.0;
		// Host metres: where the two talents stand, and the point the camera looks at.
		constexpr double TalentBases[2][2] = {{0.7, -0.8}, {-0.6, 0.9}};
		constexpr double LookAtHeightMetres = 0.9;

		template <size_t Size>
		void Send(FUdpSocket& Socket, int32_t Port, const std::array<uint8_t, Size>& Bytes)
		{
			std::string Ignored;
			// A lost datagram is what UDP allows; the next follows a frame later.
			Socket.SendTo("127.0.0.1", Port, Bytes.data(), static_cast<int32_t>(Bytes.size()), Ignored);
		}
	}

	// Thread is the last member, so Port, bStop, ErrorLock and Error are all constructed before
	// Run starts on it.
	FDemoTracking::FDemoTracking(int32_t InPort) : Port(InPort), Thread([this] { Run(); })
	{
	}

	FDemoTracking::~FDemoTracking()
	{
		bStop.store(true);
		Thread.join();
	}

	std::string FDemoTracking::GetError() const
	{
		std::lock_guard<std::mutex> Guard(ErrorLock);
		return Error;
	}

	void FDemoTracking::Run()
	{
		std::string OpenError;
		const std::unique_ptr<FUdpSocket> Socket = FUdpSocket::OpenSender(OpenError);
		if (!Socket)
		{
			std::lock_guard<std::mutex> Guard(ErrorLock);
			Error = OpenError;
			return;
		}
		const double Start = FClock::Seconds();
		while (!bStop.load())
		{
			// After 5 s the angle is 5/20 of a turn, π/2, which puts the camera at (0, 4), 1.5 m
			// up.
			const double Angle = (FClock::Seconds() - Start) / OrbitSecondsPerTurn * 2.0 * OrvixPi;
			const double CameraX = OrbitRadiusMetres * std::cos(Angle);
			const double CameraY = OrbitRadiusMetres * std::sin(Angle);

			Host::FCameraShot Shot;
			Shot.CameraId = 1;
			Shot.Position[0] = CameraX;
			Shot.Position[1] = CameraY;
			Shot.Position[2] = OrbitHeightMetres;
			Shot.FieldOfView = 50.0f;
			Shot.Focus = static_cast<float>(OrbitRadiusMetres);
			// Unreal's frame mirrors the host's Y.
			const double ToX = -CameraX;
			const double ToY = CameraY;
			const double ToZ = LookAtHeightMetres - OrbitHeightMetres;
			// Pitch comes from the drop over the horizontal distance: −0.6 m over 4 m is about
			// −8.5 degrees. Yaw comes from the mirrored direction and is 180 degrees when the
			// camera is at (4, 0).
			Shot.Rotation =
				FRotator(std::atan2(ToZ, std::hypot(ToX, ToY)) * RadiansToDegrees, std::atan2(ToY, ToX) * RadiansToDegrees, 0.0);
			Send(*Socket, Port, Host::EncodeOrvixCamera(Host::MakeCameraDatagram(Shot)));

			for (int32_t Index = 0; Index < 2; ++Index)
			{
				Host::FOrvixTalentDatagram Talent;
				Talent.TalentId = static_cast<uint8_t>(Index + 1);
				Talent.bVisible = true;
				Talent.Base[0] = TalentBases[Index][0];
				Talent.Base[1] = TalentBases[Index][1];
				Talent.Base[2] = 0.0;
				// The width runs to the camera's right: the card faces the camera.
				const double FacingX = CameraX - Talent.Base[0];
				const double FacingY = CameraY - Talent.Base[1];
				const double Length = std::hypot(FacingX, FacingY);
				// The width is the facing direction turned a quarter turn and scaled to 0.9 m.
				// With the camera at (4, 0) and talent 1 at (0.7, −0.8), the facing is (3.3, 0.8)
				// and Width ≈ (−0.21, 0.87).
				Talent.Width[0] = static_cast<float>(-FacingY / Length * TalentWidthMetres);
				Talent.Width[1] = static_cast<float>(FacingX / Length * TalentWidthMetres);
				Talent.Width[2] = 0.0f;
				Talent.Height[0] = 0.0f;
				Talent.Height[1] = 0.0f;
				Talent.Height[2] = static_cast<float>(TalentHeightMetres);
				Send(*Socket, Port, Host::EncodeOrvixTalent(Talent));
			}
			// The fixed sleep comes after each round's work, so 60 a second is an upper bound.
			std::this_thread::sleep_for(std::chrono::duration<double>(1.0 / SendRate));
		}
	}
}

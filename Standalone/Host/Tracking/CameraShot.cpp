/*
 * Converts a crew's camera placement into the plugin's datagram or a FreeD message, and builds
 * placements on a circle. Unreal's left-handed axes become the host's right-handed ones by
 * negating Y, for rotation axes and for positions.
 */
#include "Host/Tracking/CameraShot.h"

#include "Core/Math/MathConstants.h"
#include "Core/Math/Matrix.h"

#include <algorithm>
#include <cmath>

namespace Orvix::Host
{
	namespace
	{
		// These are FreeD units: 1/32768 degree, and 1/64 mm, which is 64000 per metre. The lens
		// model spans 18 to 120 mm.
		constexpr double AngleStepsPerDegree = 32768.0;
		constexpr double PositionStepsPerMetre = 64000.0;
		constexpr double LensMinMm = 18.0;
		constexpr double LensRangeMm = 102.0;

		FVector HostFromUnreal(const FVector& V)
		{
			return FVector(V.X, -V.Y, V.Z);
		}

		int32_t ToSteps(double Value, double StepsPerUnit)
		{
			constexpr double Limit = 8388607.0; // signed 24-bit
			// The value is rounded, then clamped to -8388608 to 8388607. For example, 200 m gives
			// 12800000 steps, which are stored as 8388607.
			return int32_t(std::clamp(std::round(Value * StepsPerUnit), -Limit - 1.0, Limit));
		}
	}

	FOrvixCameraDatagram MakeCameraDatagram(const FCameraShot& Shot)
	{
		FOrvixCameraDatagram Datagram;
		Datagram.CameraId = Shot.CameraId;
		std::copy(std::begin(Shot.Position), std::end(Shot.Position), std::begin(Datagram.Position));

		// The camera's own frame looks along -Z with +Y up; its +X completes the right-handed frame.
		const FMatrix Axes = FMatrix::FromRotator(Shot.Rotation);
		const FVector Forward = HostFromUnreal(Axes.GetAxis(0));
		const FVector Up = HostFromUnreal(Axes.GetAxis(2));
		const FVector Back = -Forward;
		// The columns are right, up and back, so the camera's -Z points forward.
		const FQuat Orientation = FMatrix::FromAxes(FVector::CrossProduct(Up, Back), Up, Back).ToQuat().GetNormalized();
		Datagram.Orientation[0] = float(Orientation.X);
		Datagram.Orientation[1] = float(Orientation.Y);
		Datagram.Orientation[2] = float(Orientation.Z);
		Datagram.Orientation[3] = float(Orientation.W);

		const double HalfHorizontal = double(Shot.FieldOfView) * DegreesToRadians / 2.0;
		// The vertical field comes from the horizontal one through the aspect. For example, 60
		// degrees at 16:9 gives 2 * atan(tan 30 / 1.778), about 36 degrees.
		Datagram.VerticalFov = float(2.0 * std::atan(std::tan(HalfHorizontal) / double(Shot.Aspect)) * RadiansToDegrees);
		Datagram.Aspect = Shot.Aspect;
		Datagram.Focus = Shot.Focus;
		return Datagram;
	}

	FFreeDMessage MakeFreeDMessage(const FCameraShot& Shot)
	{
		FFreeDMessage Message;
		Message.CameraId = Shot.CameraId;
		// FreeD pan 0 looks along the host's +Y, which is Unreal yaw -90.
		Message.Pan = ToSteps(FRotator::NormalizeAxis(Shot.Rotation.Yaw + 90.0), AngleStepsPerDegree);
		Message.Tilt = ToSteps(FRotator::NormalizeAxis(Shot.Rotation.Pitch), AngleStepsPerDegree);
		Message.Roll = ToSteps(FRotator::NormalizeAxis(Shot.Rotation.Roll), AngleStepsPerDegree);
		Message.X = ToSteps(Shot.Position[0], PositionStepsPerMetre);
		Message.Y = ToSteps(Shot.Position[1], PositionStepsPerMetre);
		Message.Z = ToSteps(Shot.Position[2], PositionStepsPerMetre);

		const double HalfHorizontal = double(Shot.FieldOfView) * DegreesToRadians / 2.0;
		// The model maps 90 degrees to 18 mm. For example, 60 degrees gives 18 / tan 30 = 31.2 mm,
		// which becomes a zoom of (31.2 - 18) / 102 * 65535, about 8466. Fields wider than 90
		// degrees fall below 18 mm and clamp to 0, and a non-positive tangent takes the 120 mm
		// end.
		const double FocalLength = std::tan(HalfHorizontal) > 0.0 ? LensMinMm / std::tan(HalfHorizontal) : LensMinMm + LensRangeMm;
		const double Zoom = std::clamp((FocalLength - LensMinMm) / LensRangeMm, 0.0, 1.0);
		Message.Zoom = uint32_t(std::lround(Zoom * 65535.0));
		return Message;
	}

	FCameraShot MakeOrbitShot(FCameraShot Shot, double RadiusMetres, double HeightMetres, double AngleRadians)
	{
		Shot.Position[0] = RadiusMetres * std::cos(AngleRadians);
		Shot.Position[1] = RadiusMetres * std::sin(AngleRadians);
		Shot.Position[2] = HeightMetres;
		const FVector ToOrigin = -HostFromUnreal(FVector(Shot.Position[0], Shot.Position[1], Shot.Position[2]));
		// A camera at the origin has no direction to look in, so it keeps the incoming rotation.
		if (ToOrigin.SizeSquared() > 0.0)
		{
			// For example, radius 5, height 1.5 and angle 0 give a ToOrigin of (-5, 0, -1.5), so
			// pitch is about -16.7 and yaw is 180.
			Shot.Rotation.Pitch = std::atan2(ToOrigin.Z, std::sqrt(ToOrigin.X * ToOrigin.X + ToOrigin.Y * ToOrigin.Y)) * RadiansToDegrees;
			Shot.Rotation.Yaw = std::atan2(ToOrigin.Y, ToOrigin.X) * RadiansToDegrees;
			Shot.Rotation.Roll = 0.0;
		}
		return Shot;
	}
}

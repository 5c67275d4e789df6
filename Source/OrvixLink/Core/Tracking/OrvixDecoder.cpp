/*
 * Decodes the native camera datagram. After exact-length, magic and version checks, it reads a
 * little-endian double position in metres and a float quaternion, and rejects non-finite,
 * out-of-range or overflowing values. Position is converted to centimetres with Y mirrored, the
 * quaternion's view becomes an Unreal rotation, and the vertical field of view becomes a
 * horizontal one.
 */
#include "Core/Tracking/OrvixDecoder.h"

#include "Core/Tracking/DecodeRejection.h"

#include "Core/Math/MathConstants.h"
#include "Core/Math/Quat.h"
#include "Core/Tracking/TrackingWire.h"
#include "Core/Tracking/WireBytes.h"

#include <cmath>
#include <cstring>

namespace Orvix
{
	namespace
	{
		constexpr float MinVerticalFov = 0.5f;
		constexpr float MaxVerticalFov = 179.0f;
		constexpr float MinAspect = 0.1f;
		constexpr float MaxAspect = 10.0f;
		constexpr double QuaternionTolerance = double(1e-8f);
	}

	bool DecodeOrvix(const uint8_t* Data, int32_t Size, FOrvixCameraPose& OutPose, const char** OutReason)
	{
		using namespace TrackingWire;
		// Unlike FreeD, the size must match exactly.
		if (Data == nullptr || Size != NativeSize)
		{
			return DecodeRejection::Reject(OutReason, DecodeRejection::Length);
		}
		if (std::memcmp(Data, CameraMagic, sizeof(CameraMagic)) != 0)
		{
			return DecodeRejection::Reject(OutReason, DecodeRejection::Magic);
		}
		if (Data[VersionOffset] != NativeVersion)
		{
			return DecodeRejection::Reject(OutReason, DecodeRejection::Version);
		}

		const double X = WireBytes::ReadDoubleLe(Data + PositionOffset);
		const double Y = WireBytes::ReadDoubleLe(Data + PositionOffset + 8);
		const double Z = WireBytes::ReadDoubleLe(Data + PositionOffset + 16);
		double Q[4];
		for (int Index = 0; Index < 4; ++Index)
		{
			Q[Index] = WireBytes::ReadFloatLe(Data + QuaternionOffset + 4 * Index);
		}
		// Every rejection returns before OutPose is written, so a refused datagram leaves the
		// previous pose intact.
		if (!std::isfinite(X) || !std::isfinite(Y) || !std::isfinite(Z) || !std::isfinite(Q[0]) || !std::isfinite(Q[1]) ||
			!std::isfinite(Q[2]) || !std::isfinite(Q[3]))
		{
			return DecodeRejection::Reject(OutReason, DecodeRejection::NonFinite);
		}

		const float VerticalFov = WireBytes::ReadFloatLe(Data + VerticalFovOffset);
		const float Aspect = WireBytes::ReadFloatLe(Data + AspectOffset);
		const float Focus = WireBytes::ReadFloatLe(Data + FocusOffset);
		// Written so that a NaN fails every comparison and is rejected.
		if (!(VerticalFov > MinVerticalFov && VerticalFov < MaxVerticalFov))
		{
			return DecodeRejection::Reject(OutReason, DecodeRejection::FieldOfView);
		}
		if (!(Aspect > MinAspect && Aspect < MaxAspect))
		{
			return DecodeRejection::Reject(OutReason, DecodeRejection::Aspect);
		}
		// Huge but finite numbers overflow in the unit change; such a pose is as unusable as a NaN.
		const FVector Location(X * 100.0, -Y * 100.0, Z * 100.0);
		// A focus that is non-finite, zero or negative becomes 0; otherwise metres become
		// centimetres, so 2.5 gives 250.
		const float FocusDistance = std::isfinite(Focus) && Focus > 0.0f ? Focus * 100.0f : 0.0f;
		if (!std::isfinite(Location.X) || !std::isfinite(Location.Y) || !std::isfinite(Location.Z) || !std::isfinite(FocusDistance))
		{
			return DecodeRejection::Reject(OutReason, DecodeRejection::NonFinite);
		}

		FQuat Orientation = FQuat::Identity();
		const double SquareSum = Q[0] * Q[0] + Q[1] * Q[1] + Q[2] * Q[2] + Q[3] * Q[3];
		// A quaternion whose square sum is below the tolerance falls back to identity, and any
		// other is normalised: (0,0,0,2) becomes (0,0,0,1).
		if (SquareSum >= QuaternionTolerance)
		{
			const double Length = std::sqrt(SquareSum);
			Orientation = FQuat(Q[0] / Length, Q[1] / Length, Q[2] / Length, Q[3] / Length);
		}
		// In its own frame the camera looks along -Z with +Y up; the host's Y flips into Unreal's.
		FVector Forward = Orientation.RotateVector(FVector(0.0, 0.0, -1.0));
		FVector Up = Orientation.RotateVector(FVector(0.0, 1.0, 0.0));
		// Mirroring Y on both direction vectors matches the mirrored position.
		Forward.Y = -Forward.Y;
		Up.Y = -Up.Y;

		OutPose.Location = Location;
		OutPose.Rotation = MakeRotationFromAxes(Forward, Up);
		// Vertical to horizontal field of view, all in float.
		OutPose.FieldOfView = 2.0f * std::atan(std::tan(VerticalFov * DegreesToRadiansF * 0.5f) * Aspect) * RadiansToDegreesF;
		// The horizontal field of view above uses tan(v/2) x aspect: a vertical 90 degrees at
		// aspect 1 stays 90, and at aspect 16/9 it widens to about 121.
		OutPose.AspectRatio = Aspect;
		OutPose.FocusDistance = FocusDistance;
		// The camera number is the byte at NumberOffset.
		OutPose.CameraId = Data[NumberOffset];
		// True marks a native pose; FreeD poses set this to false.
		OutPose.bNative = true;
		return true;
	}
}

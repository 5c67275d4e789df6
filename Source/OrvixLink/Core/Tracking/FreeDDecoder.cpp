/*
 * Decodes a FreeD D1 camera message into a camera pose. It first checks the length, message type
 * and checksum, then reads big-endian 24-bit fields for pan, tilt, roll, position, zoom and focus.
 * Angles become an aim rotation, position steps become centimetres with Y mirrored, and zoom
 * becomes a horizontal field of view through the lens model.
 */
#include "Core/Tracking/FreeDDecoder.h"

#include "Core/Math/MathConstants.h"
#include "Core/Tracking/DecodeRejection.h"

#include "Core/Tracking/TrackingWire.h"
#include "Core/Tracking/WireBytes.h"

#include <algorithm>
#include <cmath>

namespace Orvix
{
	namespace
	{
		constexpr double AngleUnitDegrees = 0.000030517578125; // 2^-15 degree per step
		constexpr double PositionUnitMillimetres = 0.015625; // 1/64 mm per step
		constexpr float SensorHalfWidthMm = 18.0f;

		// For example, 6400 steps are 100 mm, which is 10 cm.
		double MillimetreStepsToCentimetres(int32_t Raw)
		{
			return double(Raw) * PositionUnitMillimetres / 1000.0 * 100.0;
		}
	}

	bool DecodeFreeD(const uint8_t* Data, int32_t Size, const FOrvixFreeDLens& Lens, FOrvixCameraPose& OutPose, const char** OutReason)
	{
		using namespace TrackingWire;
		// A buffer longer than FreeDSize passes this check.
		if (Data == nullptr || Size < FreeDSize)
		{
			return DecodeRejection::Reject(OutReason, DecodeRejection::Length);
		}
		if (Data[0] != FreeDMessageType)
		{
			return DecodeRejection::Reject(OutReason, DecodeRejection::Magic);
		}
		if (Data[FreeDChecksumOffset] != FreeDChecksum(Data))
		{
			return DecodeRejection::Reject(OutReason, DecodeRejection::Checksum);
		}

		const double Pan = double(WireBytes::ReadInt24Be(Data + FreeDPanOffset)) * AngleUnitDegrees * DegreesToRadians;
		const double Tilt = double(WireBytes::ReadInt24Be(Data + FreeDTiltOffset)) * AngleUnitDegrees * DegreesToRadians;
		const double RollDegrees = double(WireBytes::ReadInt24Be(Data + FreeDRollOffset)) * AngleUnitDegrees;
		// Forward is built from pan and tilt: pan 0 and tilt 0 give (0, -1, 0), and a positive
		// tilt raises Z.
		const FVector Forward(std::sin(Pan) * std::cos(Tilt), -std::cos(Pan) * std::cos(Tilt), std::sin(Tilt));
		const FRotator Aim = MakeRotationFromAxes(Forward, FVector(0.0, 0.0, 1.0));

		// Y is negated after the unit change, not before: the order keeps the doubles identical.
		const FVector Location(MillimetreStepsToCentimetres(WireBytes::ReadInt24Be(Data + FreeDXOffset)),
			-(double(WireBytes::ReadInt24Be(Data + FreeDYOffset)) * PositionUnitMillimetres / 1000.0) * 100.0,
			MillimetreStepsToCentimetres(WireBytes::ReadInt24Be(Data + FreeDZOffset)));

		// The lens model runs in float, on a 36 mm wide sensor.
		const float FocalLength = Lens.GetFocalLength(WireBytes::ReadUint24Be(Data + FreeDZoomOffset));

		OutPose.Location = Location;
		// Pitch and yaw come from the aim, while roll is taken straight from the wire in degrees.
		OutPose.Rotation = FRotator(Aim.Pitch, Aim.Yaw, RollDegrees);
		// The focal length is clamped above zero, so the division is finite; the default 18 mm
		// lens gives 2 atan(18/18) = 90 degrees.
		OutPose.FieldOfView = 2.0f * std::atan(SensorHalfWidthMm / FocalLength) * RadiansToDegreesF;
		OutPose.AspectRatio = 16.0f / 9.0f;
		OutPose.FocusDistance = Lens.GetFocusDistance(WireBytes::ReadUint24Be(Data + FreeDFocusOffset));
		// The camera id is the byte right after the message type.
		OutPose.CameraId = Data[1];
		OutPose.bNative = false;
		return true;
	}
}

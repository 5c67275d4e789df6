#include "Core/Tracking/OrvixLinkReceiver.h"

#include "Core/Tracking/TrackingWire.h"
#include "Core/Tracking/WireBytes.h"

#include <algorithm>
#include <cmath>

namespace Orvix
{
	namespace
	{
		constexpr double AngleUnitDegrees = 0.000030517578125; // 2^-15 degree per step
		constexpr double DegreesToRadiansD = 0.017453292519943295;
		constexpr double PositionUnitMillimetres = 0.015625; // 1/64 mm per step
		// 180 divided by the float nearest pi, as a float (bits 0x42652EE0).
		constexpr float RadiansToDegreesF = 57.2957763671875f;
		constexpr float SensorHalfWidthMm = 18.0f;
		constexpr float ZoomRangeMm = 102.0f;
		constexpr float ZoomFullScale = 65535.0f;

		double MillimetreStepsToCentimetres(int32_t Raw)
		{
			return double(Raw) * PositionUnitMillimetres / 1000.0 * 100.0;
		}
	}

	bool FOrvixLinkReceiver::DecodeFreeD(const uint8_t* Data, int32_t Size, FOrvixCameraPose& OutPose)
	{
		using namespace TrackingWire;
		if (Data == nullptr || Size < FreeDSize || Data[0] != FreeDMessageType)
		{
			return false;
		}
		if (Data[FreeDChecksumOffset] != FreeDChecksum(Data))
		{
			return false;
		}

		const double Pan = double(WireBytes::ReadInt24Be(Data + FreeDPanOffset)) * AngleUnitDegrees * DegreesToRadiansD;
		const double Tilt = double(WireBytes::ReadInt24Be(Data + FreeDTiltOffset)) * AngleUnitDegrees * DegreesToRadiansD;
		const double RollDegrees = double(WireBytes::ReadInt24Be(Data + FreeDRollOffset)) * AngleUnitDegrees;
		const FVector Forward(std::sin(Pan) * std::cos(Tilt), -std::cos(Pan) * std::cos(Tilt), std::sin(Tilt));
		const FRotator Aim = MakeRotationFromAxes(Forward, FVector(0.0, 0.0, 1.0));

		// Y is negated after the unit change, not before: the order keeps the doubles identical.
		const FVector Location(MillimetreStepsToCentimetres(WireBytes::ReadInt24Be(Data + FreeDXOffset)),
			-(double(WireBytes::ReadInt24Be(Data + FreeDYOffset)) * PositionUnitMillimetres / 1000.0) * 100.0,
			MillimetreStepsToCentimetres(WireBytes::ReadInt24Be(Data + FreeDZOffset)));

		// The lens model runs in float: a 36 mm wide sensor, 18 mm at zoom 0 to 120 mm at full zoom.
		float Zoom = float(WireBytes::ReadUint24Be(Data + FreeDZoomOffset)) / ZoomFullScale;
		Zoom = (std::min)(Zoom, 1.0f);
		Zoom = (std::max)(Zoom, 0.0f);
		const float FocalLength = Zoom * ZoomRangeMm + SensorHalfWidthMm;

		OutPose.Location = Location;
		OutPose.Rotation = FRotator(Aim.Pitch, Aim.Yaw, RollDegrees);
		OutPose.FieldOfView = 2.0f * std::atan(SensorHalfWidthMm / FocalLength) * RadiansToDegreesF;
		OutPose.AspectRatio = 16.0f / 9.0f;
		OutPose.FocusDistance = 0.0f;
		OutPose.CameraId = Data[1];
		OutPose.bNative = false;
		return true;
	}
}

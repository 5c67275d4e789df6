#pragma once

#include "Core/Math/Vector.h"

namespace Orvix
{
	struct FQuat;

	// Unreal's FRotator: pitch, yaw, roll in degrees.
	struct FRotator
	{
		double Pitch = 0.0;
		double Yaw = 0.0;
		double Roll = 0.0;

		constexpr FRotator() = default;
		constexpr FRotator(double InPitch, double InYaw, double InRoll) : Pitch(InPitch), Yaw(InYaw), Roll(InRoll) {}

		static constexpr FRotator ZeroRotator() { return FRotator(); }

		constexpr bool operator==(const FRotator& R) const { return Pitch == R.Pitch && Yaw == R.Yaw && Roll == R.Roll; }

		FQuat Quaternion() const;

		// The forward (X) axis of this rotation.
		FVector Vector() const;

		bool Equals(const FRotator& R, double Tolerance) const;

		// An angle folded into (-180, 180].
		static double NormalizeAxis(double Angle);
	};
}

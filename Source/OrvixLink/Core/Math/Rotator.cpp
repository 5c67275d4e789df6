/*
 * Converts pitch, yaw and roll in degrees to a quaternion and to a forward vector. It compares
 * rotators modulo full turns, through NormalizeAxis, which folds any angle into (-180, 180].
 */
#include "Core/Math/Rotator.h"

#include "Core/Math/MathConstants.h"
#include "Core/Math/Quat.h"

#include <cmath>

namespace Orvix
{
	FQuat FRotator::Quaternion() const
	{
		// Half angles are used. With Yaw=90 and the other angles 0, SY = CY = sqrt(1/2), which
		// gives (0, 0, sqrt(1/2), sqrt(1/2)).
		const double HalfToRadians = DegreesToRadians / 2.0;
		const double SP = std::sin(Pitch * HalfToRadians), CP = std::cos(Pitch * HalfToRadians);
		const double SY = std::sin(Yaw * HalfToRadians), CY = std::cos(Yaw * HalfToRadians);
		const double SR = std::sin(Roll * HalfToRadians), CR = std::cos(Roll * HalfToRadians);
		return FQuat(CR * SP * SY - SR * CP * CY, -CR * SP * CY - SR * CP * SY, CR * CP * SY - SR * SP * CY, CR * CP * CY + SR * SP * SY);
	}

	FVector FRotator::Vector() const
	{
		const double CP = std::cos(Pitch * DegreesToRadians), SP = std::sin(Pitch * DegreesToRadians);
		const double CY = std::cos(Yaw * DegreesToRadians), SY = std::sin(Yaw * DegreesToRadians);
		return FVector(CP * CY, CP * SY, SP);
	}

	bool FRotator::Equals(const FRotator& R, double Tolerance) const
	{
		// Each difference is folded first, so 359 against -1 gives 360, which folds to 0, and the
		// two are equal.
		return std::fabs(NormalizeAxis(Pitch - R.Pitch)) <= Tolerance && std::fabs(NormalizeAxis(Yaw - R.Yaw)) <= Tolerance &&
			std::fabs(NormalizeAxis(Roll - R.Roll)) <= Tolerance;
	}

	double FRotator::NormalizeAxis(double Angle)
	{
		// fmod keeps the sign of Angle, so the result lies in (-360, 360); for example, -190 stays
		// -190 here and becomes 170 below.
		Angle = std::fmod(Angle, 360.0);
		if (Angle < 0.0)
		{
			Angle += 360.0;
		}
		// For example, 270 becomes -90, while 180 is left as it is, which gives the range (-180,
		// 180].
		if (Angle > 180.0)
		{
			Angle -= 360.0;
		}
		return Angle;
	}
}

/*
 * Converts a quaternion to pitch, yaw and roll, scales it to unit length, and compares two
 * quaternions as rotations. Rotator switches to a fixed pitch of plus or minus 90 once the test
 * value passes its threshold. Equals accepts either q or -q.
 */
#include "Core/Math/Quat.h"

#include "Core/Math/MathConstants.h"

#include <cmath>

namespace Orvix
{
	FRotator FQuat::Rotator() const
	{
		// Unreal's conversion, including its gimbal-lock handling near pitch +-90.
		const double SingularityTest = Z * X - W * Y;
		const double YawY = 2.0 * (W * Z + X * Y);
		const double YawX = 1.0 - 2.0 * (Y * Y + Z * Z);
		// SingularityTest is half the sine of pitch, so this threshold is passed at about 89.92
		// degrees of pitch.
		const double SingularityThreshold = 0.4999995;

		FRotator Result;
		Result.Yaw = std::atan2(YawY, YawX) * RadiansToDegrees;
		// At the poles yaw and roll turn about the same axis, so roll is derived from yaw and
		// 2*atan2(X, W), then folded into (-180, 180].
		if (SingularityTest < -SingularityThreshold)
		{
			Result.Pitch = -90.0;
			Result.Roll = FRotator::NormalizeAxis(-Result.Yaw - 2.0 * std::atan2(X, W) * RadiansToDegrees);
		}
		else if (SingularityTest > SingularityThreshold)
		{
			Result.Pitch = 90.0;
			Result.Roll = FRotator::NormalizeAxis(Result.Yaw - 2.0 * std::atan2(X, W) * RadiansToDegrees);
		}
		else
		{
			// Here the absolute value of 2*SingularityTest is at most 0.999999, so asin always
			// gets an argument inside its domain.
			Result.Pitch = std::asin(2.0 * SingularityTest) * RadiansToDegrees;
			Result.Roll = std::atan2(-2.0 * (W * X + Y * Z), 1.0 - 2.0 * (X * X + Y * Y)) * RadiansToDegrees;
		}
		return Result;
	}

	FQuat FQuat::GetNormalized() const
	{
		const double SquareSum = X * X + Y * Y + Z * Z + W * W;
		// A squared length below 1e-8, that is a length below 1e-4, gives the identity instead of
		// a division by almost zero.
		if (SquareSum < 1e-8)
		{
			return Identity();
		}
		const double Scale = 1.0 / std::sqrt(SquareSum);
		return FQuat(X * Scale, Y * Scale, Z * Scale, W * Scale);
	}

	bool FQuat::Equals(const FQuat& Q, double Tolerance) const
	{
		const bool bSame = std::fabs(X - Q.X) <= Tolerance && std::fabs(Y - Q.Y) <= Tolerance && std::fabs(Z - Q.Z) <= Tolerance &&
			std::fabs(W - Q.W) <= Tolerance;
		// -q is the same rotation, so a component-wise match against the negation also counts.
		const bool bNegated = std::fabs(X + Q.X) <= Tolerance && std::fabs(Y + Q.Y) <= Tolerance && std::fabs(Z + Q.Z) <= Tolerance &&
			std::fabs(W + Q.W) <= Tolerance;
		return bSame || bNegated;
	}
}

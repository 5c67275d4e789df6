#pragma once

#include "Core/Math/Rotator.h"
#include "Core/Math/Vector.h"

namespace Orvix
{
	// Unreal's FQuat. A * B applies B first, then A.
	struct FQuat
	{
		double X = 0.0;
		double Y = 0.0;
		double Z = 0.0;
		double W = 1.0;

		constexpr FQuat() = default;
		constexpr FQuat(double InX, double InY, double InZ, double InW) : X(InX), Y(InY), Z(InZ), W(InW) {}

		static constexpr FQuat Identity() { return FQuat(0.0, 0.0, 0.0, 1.0); }

		constexpr FQuat operator*(const FQuat& Q) const
		{
			return FQuat(W * Q.X + X * Q.W + Y * Q.Z - Z * Q.Y, W * Q.Y - X * Q.Z + Y * Q.W + Z * Q.X,
				W * Q.Z + X * Q.Y - Y * Q.X + Z * Q.W, W * Q.W - X * Q.X - Y * Q.Y - Z * Q.Z);
		}

		// The inverse of a unit quaternion.
		constexpr FQuat Inverse() const { return FQuat(-X, -Y, -Z, W); }

		// v' = v + w t + q x t with t = 2 (q x v), as Unreal rotates.
		constexpr FVector RotateVector(const FVector& V) const
		{
			const FVector Q(X, Y, Z);
			const FVector T = FVector::CrossProduct(Q, V) * 2.0;
			return V + T * W + FVector::CrossProduct(Q, T);
		}

		constexpr FVector UnrotateVector(const FVector& V) const { return Inverse().RotateVector(V); }

		FRotator Rotator() const;

		FQuat GetNormalized() const;

		// Same rotation: q and -q are equal here.
		bool Equals(const FQuat& Q, double Tolerance) const;
	};
}

/*
 * Builds and reads 3x3 rotation matrices whose rows are the X, Y and Z axes. FromRotator computes
 * the three axis vectors from pitch, yaw and roll and passes them to FromAxes, which copies each
 * vector into its row. Rotator reads those rows back into angles, and ToQuat turns them into a
 * quaternion.
 */
#include "Core/Math/Matrix.h"

#include "Core/Math/MathConstants.h"

#include <cmath>

namespace Orvix
{
	FMatrix FMatrix::FromAxes(const FVector& XAxis, const FVector& YAxis, const FVector& ZAxis)
	{
		FMatrix Result;
		// Copied into an array so the loop can take each axis by row index.
		const FVector Axes[3] = {XAxis, YAxis, ZAxis};
		for (int Row = 0; Row < 3; ++Row)
		{
			Result.M[Row][0] = Axes[Row].X;
			Result.M[Row][1] = Axes[Row].Y;
			Result.M[Row][2] = Axes[Row].Z;
		}
		return Result;
	}

	FMatrix FMatrix::FromRotator(const FRotator& Rotation)
	{
		const double SP = std::sin(Rotation.Pitch * DegreesToRadians), CP = std::cos(Rotation.Pitch * DegreesToRadians);
		const double SY = std::sin(Rotation.Yaw * DegreesToRadians), CY = std::cos(Rotation.Yaw * DegreesToRadians);
		const double SR = std::sin(Rotation.Roll * DegreesToRadians), CR = std::cos(Rotation.Roll * DegreesToRadians);
		// With all angles zero, SP=SY=SR=0 and CP=CY=CR=1, so the axes are (1,0,0), (0,1,0) and
		// (0,0,1): the identity.
		return FromAxes(FVector(CP * CY, CP * SY, SP), FVector(SR * SP * CY - CR * SY, SR * SP * SY + CR * CY, -SR * CP),
			FVector(-(CR * SP * CY + SR * SY), CY * SR - CR * SP * SY, CR * CP));
	}

	FRotator FMatrix::Rotator() const
	{
		const FVector XAxis = GetAxis(0);
		const FVector YAxis = GetAxis(1);
		const FVector ZAxis = GetAxis(2);
		// The forward axis's height against its horizontal length; the second atan2 argument is
		// never negative, so pitch stays within [-90, 90].
		const double Pitch = std::atan2(XAxis.Z, std::sqrt(XAxis.X * XAxis.X + XAxis.Y * XAxis.Y)) * RadiansToDegrees;
		const double Yaw = std::atan2(XAxis.Y, XAxis.X) * RadiansToDegrees;
		// The right vector of the yaw alone; roll is measured as the turn of the Y and Z axes
		// about forward, taken against it.
		const FVector YawRight(-std::sin(Yaw * DegreesToRadians), std::cos(Yaw * DegreesToRadians), 0.0);
		const double Roll = std::atan2(FVector::DotProduct(ZAxis, YawRight), FVector::DotProduct(YAxis, YawRight)) * RadiansToDegrees;
		return FRotator(Pitch, Yaw, Roll);
	}

	FQuat FMatrix::ToQuat() const
	{
		const double Trace = M[0][0] + M[1][1] + M[2][2];
		// Identity example: trace 3, InvS = 1/2, W = 0.5 / 0.5 = 1, and the other parts are 0.
		if (Trace > 0.0)
		{
			const double InvS = 1.0 / std::sqrt(Trace + 1.0);
			const double S = 0.5 * InvS;
			return FQuat((M[1][2] - M[2][1]) * S, (M[2][0] - M[0][2]) * S, (M[0][1] - M[1][0]) * S, 0.5 / InvS);
		}

		int I = 0;
		if (M[1][1] > M[0][0])
		{
			I = 1;
		}
		if (M[2][2] > M[I][I])
		{
			I = 2;
		}
		// Cycles 0 to 1 to 2 to 0, so J and K are the other two indices in cyclic order.
		static constexpr int Next[3] = {1, 2, 0};
		const int J = Next[I];
		const int K = Next[J];
		const double InvS = 1.0 / std::sqrt(M[I][I] - M[J][J] - M[K][K] + 1.0);
		const double S = 0.5 * InvS;
		double Q[4];
		Q[I] = 0.5 / InvS;
		Q[3] = (M[J][K] - M[K][J]) * S;
		Q[J] = (M[I][J] + M[J][I]) * S;
		Q[K] = (M[I][K] + M[K][I]) * S;
		return FQuat(Q[0], Q[1], Q[2], Q[3]);
	}
}

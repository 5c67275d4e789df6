#pragma once

#include <cmath>

namespace Orvix
{
	// Unreal's FVector: doubles in the left-handed, Z-up frame; lengths in centimetres.
	struct FVector
	{
		double X = 0.0;
		double Y = 0.0;
		double Z = 0.0;

		constexpr FVector() = default;
		constexpr FVector(double InX, double InY, double InZ) : X(InX), Y(InY), Z(InZ) {}

		static constexpr FVector ZeroVector() { return FVector(0.0, 0.0, 0.0); }
		static constexpr FVector OneVector() { return FVector(1.0, 1.0, 1.0); }

		constexpr FVector operator+(const FVector& V) const { return FVector(X + V.X, Y + V.Y, Z + V.Z); }
		constexpr FVector operator-(const FVector& V) const { return FVector(X - V.X, Y - V.Y, Z - V.Z); }
		constexpr FVector operator-() const { return FVector(-X, -Y, -Z); }
		constexpr FVector operator*(double Scale) const { return FVector(X * Scale, Y * Scale, Z * Scale); }
		constexpr FVector operator/(double Scale) const { return FVector(X / Scale, Y / Scale, Z / Scale); }
		// Component-wise, as Unreal's FVector * FVector.
		constexpr FVector operator*(const FVector& V) const { return FVector(X * V.X, Y * V.Y, Z * V.Z); }
		constexpr bool operator==(const FVector& V) const { return X == V.X && Y == V.Y && Z == V.Z; }

		static constexpr double DotProduct(const FVector& A, const FVector& B) { return A.X * B.X + A.Y * B.Y + A.Z * B.Z; }
		static constexpr FVector CrossProduct(const FVector& A, const FVector& B)
		{
			return FVector(A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X);
		}

		constexpr double SizeSquared() const { return X * X + Y * Y + Z * Z; }
		double Size() const { return std::sqrt(SizeSquared()); }

		// Unreal's rule: the vector itself when its squared length is exactly 1, the zero vector
		// when the squared length is below Tolerance, else the vector divided by its length.
		FVector GetSafeNormal(double Tolerance = 1e-8) const
		{
			const double SquareSum = SizeSquared();
			if (SquareSum == 1.0)
			{
				return *this;
			}
			if (SquareSum < Tolerance)
			{
				return ZeroVector();
			}
			return *this * (1.0 / std::sqrt(SquareSum));
		}

		bool Equals(const FVector& V, double Tolerance) const
		{
			return std::fabs(X - V.X) <= Tolerance && std::fabs(Y - V.Y) <= Tolerance && std::fabs(Z - V.Z) <= Tolerance;
		}
	};

	inline constexpr FVector operator*(double Scale, const FVector& V)
	{
		return V * Scale;
	}
}

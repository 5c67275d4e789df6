/*
 * Builds a rotator from a forward direction and an up hint. A near-zero forward gives no rotation.
 * An up hint parallel to forward is replaced by world Z, or by world X when forward is nearly
 * vertical, and the remaining axes follow from cross products.
 */
#include "Core/Tracking/OrvixPoses.h"

#include "Core/Math/Matrix.h"

#include <cmath>

namespace Orvix
{
	namespace
	{
		// The engine's thresholds are floats; widening them keeps its exact cut-offs.
		constexpr double ZeroComponent = double(1e-4f);
		constexpr double NormalTolerance = double(1e-8f);
		constexpr double ParallelTolerance = 1e-8;
		constexpr double NearlyVertical = double(0.9999f);
	}

	FRotator MakeRotationFromAxes(const FVector& Forward, const FVector& UpHint)
	{
		if (std::fabs(Forward.X) <= ZeroComponent && std::fabs(Forward.Y) <= ZeroComponent && std::fabs(Forward.Z) <= ZeroComponent)
		{
			return FRotator::ZeroRotator();
		}
		const FVector XAxis = Forward.GetSafeNormal(NormalTolerance);
		FVector Up = UpHint.GetSafeNormal(NormalTolerance);
		if (std::fabs(std::fabs(FVector::DotProduct(XAxis, Up)) - 1.0) <= ParallelTolerance)
		{
			Up = std::fabs(XAxis.Z) < NearlyVertical ? FVector(0.0, 0.0, 1.0) : FVector(1.0, 0.0, 0.0);
		}
		// Y = Up x X, and then Z = X x Y is the up direction with its forward part removed, so the
		// three axes are orthogonal.
		const FVector YAxis = FVector::CrossProduct(Up, XAxis).GetSafeNormal(NormalTolerance);
		const FVector ZAxis = FVector::CrossProduct(XAxis, YAxis);
		return FMatrix::FromAxes(XAxis, YAxis, ZAxis).Rotator();
	}
}

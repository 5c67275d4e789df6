#pragma once

#include "Core/Math/Quat.h"
#include "Core/Math/Rotator.h"
#include "Core/Math/Vector.h"

namespace Orvix
{
	// The rotation part of Unreal's FMatrix: rows are the X (forward), Y (right) and Z (up) axes.
	struct FMatrix
	{
		double M[3][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};

		static FMatrix FromAxes(const FVector& XAxis, const FVector& YAxis, const FVector& ZAxis);

		// Unreal's FRotationMatrix.
		static FMatrix FromRotator(const FRotator& Rotation);

		FVector GetAxis(int Index) const { return FVector(M[Index][0], M[Index][1], M[Index][2]); }

		// Unreal's FMatrix::Rotator.
		FRotator Rotator() const;

		// Unreal's FQuat(FMatrix).
		FQuat ToQuat() const;
	};
}

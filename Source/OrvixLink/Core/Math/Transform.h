/*
 * Holds a rotation, a translation and a scale and applies them to points and vectors in that
 * scale, rotate, translate order. It composes two transforms so that the left one applies first. A
 * rotator handed to the constructor is turned into a quaternion once, at construction.
 */
#pragma once

#include "Core/Math/Quat.h"
#include "Core/Math/Rotator.h"
#include "Core/Math/Vector.h"

namespace Orvix
{
	// Unreal's FTransform: scale, then rotation, then translation.
	struct FTransform
	{
		FQuat Rotation = FQuat::Identity();
		FVector Translation = FVector::ZeroVector();
		FVector Scale3D = FVector::OneVector();

		constexpr FTransform() = default;
		constexpr FTransform(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector::OneVector())
			: Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D)
		{
		}
		FTransform(const FRotator& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector::OneVector())
			: Rotation(InRotation.Quaternion()), Translation(InTranslation), Scale3D(InScale3D)
		{
		}

		static constexpr FTransform Identity() { return FTransform(); }

		// Only positions get the translation; TransformVector treats its input as a direction, and
		// TransformVectorNoScale skips the scale as well.
		constexpr FVector TransformPosition(const FVector& V) const { return Rotation.RotateVector(Scale3D * V) + Translation; }
		constexpr FVector TransformVector(const FVector& V) const { return Rotation.RotateVector(Scale3D * V); }
		constexpr FVector TransformVectorNoScale(const FVector& V) const { return Rotation.RotateVector(V); }

		FRotator Rotator() const { return Rotation.Rotator(); }

		// Unreal's order: A * B applies A first, then B.
		static constexpr FTransform Multiply(const FTransform& A, const FTransform& B)
		{
			// B.Rotation * A.Rotation applies A's rotation and then B's. A's translation is scaled
			// and rotated by B, then B's translation is added. With A at (1,0,0) and B at yaw 90
			// and (0,0,10), the result is (0,1,10).
			return FTransform(
				B.Rotation * A.Rotation, B.Rotation.RotateVector(B.Scale3D * A.Translation) + B.Translation, A.Scale3D * B.Scale3D);
		}
		constexpr FTransform operator*(const FTransform& Other) const { return Multiply(*this, Other); }

		bool Equals(const FTransform& Other, double Tolerance) const
		{
			// Every part uses the same tolerance, and the rotation check accepts a negated
			// quaternion.
			return Rotation.Equals(Other.Rotation, Tolerance) && Translation.Equals(Other.Translation, Tolerance) &&
				Scale3D.Equals(Other.Scale3D, Tolerance);
		}
	};
}

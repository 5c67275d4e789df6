/*
 * Turns a talent pose into the card's world transform. HasSize decides whether there is a card at
 * all, and Compute, used only when there is, builds unit right and down axes from the width and
 * height vectors and a facing normal from them. It then turns, centres and scales the 100-unit
 * plane and composes the result with the stage transform.
 */
#include "Core/Talent/TalentCardPlacement.h"

#include "Core/Math/Matrix.h"

#include <cmath>

namespace Orvix
{
	namespace
	{
		// The engine's default tolerances are 32-bit floats; their double values decide the edge cases.
		constexpr double SafeNormalTolerance = static_cast<double>(1e-8f);
		constexpr double ParallelTolerance = 1e-8;
		constexpr double NearlyVertical = static_cast<double>(0.9999f);
	}

	bool FTalentCardPlacement::HasSize(const FOrvixTalentPose& Pose)
	{
		return Pose.WidthVector.Size() > MinimumEdge && Pose.HeightVector.Size() > MinimumEdge;
	}

	FTransform FTalentCardPlacement::Compute(
		const FOrvixTalentPose& Pose, const FTransform& Stage, bool bFlipHorizontal, bool bFlipVertical)
	{
		const double WidthLength = Pose.WidthVector.Size();
		const double HeightLength = Pose.HeightVector.Size();

		const FVector Right = (Pose.WidthVector * (1.0 / WidthLength)).GetSafeNormal(SafeNormalTolerance);
		FVector Down = (-(Pose.HeightVector * (1.0 / HeightLength))).GetSafeNormal(SafeNormalTolerance);
		// If the absolute dot product is within 1e-8 of 1, width and height lie on one line, and
		// their cross product could not give a normal.
		if (std::fabs(std::fabs(FVector::DotProduct(Right, Down)) - 1.0) <= ParallelTolerance)
		{
			// Width and height along one line: any upright (or, for a vertical width, forward) down will do.
			Down = std::fabs(Right.Z) < NearlyVertical ? FVector(0.0, 0.0, 1.0) : FVector(1.0, 0.0, 0.0);
		}
		const FVector Normal = FVector::CrossProduct(Right, Down).GetSafeNormal(SafeNormalTolerance);

		// The axes are X = Right, Y = Normal x Right (Down made exactly perpendicular to Right)
		// and Z = Normal.
		const FQuat Rotation = FMatrix::FromAxes(Right, FVector::CrossProduct(Normal, Right), Normal).ToQuat();
		// HeightVector points up, since Down is its negation, so the centre sits halfway up:
		// Location (0,0,0) with HeightVector (0,0,180) gives (0,0,90).
		const FVector Centre = Pose.Location + Pose.HeightVector * 0.5;
		// A 50 cm width gives X scale 0.5, and a flip negates that axis, which mirrors the
		// picture.
		const FVector Scale(
			(bFlipHorizontal ? -1.0 : 1.0) * WidthLength / PlaneSize, (bFlipVertical ? -1.0 : 1.0) * HeightLength / PlaneSize, 1.0);

		// The card's own transform is applied first and Stage second, so the pose is read in the
		// stage frame.
		return FTransform::Multiply(FTransform(Rotation, Centre, Scale), Stage);
	}
}

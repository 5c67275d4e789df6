#pragma once

#include "Core/Math/Transform.h"
#include "Core/Tracking/OrvixPoses.h"

namespace Orvix
{
	// Where a talent card stands: the engine's 100 x 100 plane (local X-Y, centred, facing +Z)
	// turned so X runs along the talent's width and Y down its height, scaled to the talent's
	// size, centred halfway up, then put in the stage frame.
	struct FTalentCardPlacement
	{
		static constexpr const char* PlaneMeshPath = "/Engine/BasicShapes/Plane.Plane";
		static constexpr double PlaneSize = 100.0; // centimetres, both sides

		// Either vector this short (centimetres) or shorter gives no card.
		static constexpr double MinimumEdge = 0.1;

		static bool HasSize(const FOrvixTalentPose& Pose);

		// The card's world transform. Only meaningful when HasSize(Pose).
		static FTransform Compute(const FOrvixTalentPose& Pose, const FTransform& Stage, bool bFlipHorizontal, bool bFlipVertical);
	};
}

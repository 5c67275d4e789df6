/*
 * Checks how a talent pose becomes the transform of a square picture plane. The plane is scaled by
 * the pose's width and height over the plane size and centred halfway up the height vector. It is
 * turned so its X follows the width and its Y runs down the picture, can be mirrored on either
 * axis, and is then carried by the stage transform. A size check refuses a pose whose width or
 * height edge is 1 mm or shorter.
 */
#include "Core/Talent/TalentCardPlacement.h"

#include "Core/Math/Matrix.h"

#include <gtest/gtest.h>

namespace Orvix
{
	namespace
	{
		// Sets only the location, width and height, so the other pose fields stay at their
		// defaults and play no part.
		FOrvixTalentPose MakePose(const FVector& Width, const FVector& Height, const FVector& Location = FVector())
		{
			FOrvixTalentPose Pose;
			Pose.Location = Location;
			Pose.WidthVector = Width;
			Pose.HeightVector = Height;
			return Pose;
		}

		// Compares each component with a very tight absolute tolerance, since the expected values
		// here are exact.
		void ExpectVector(const FVector& Actual, const FVector& Expected)
		{
			EXPECT_NEAR(Actual.X, Expected.X, 1e-9);
			EXPECT_NEAR(Actual.Y, Expected.Y, 1e-9);
			EXPECT_NEAR(Actual.Z, Expected.Z, 1e-9);
		}

		// The card's local axes in the world, read back from its rotation.
		void ExpectAxes(const FTransform& Card, const FVector& XAxis, const FVector& ZAxis)
		{
			ExpectVector(Card.TransformVectorNoScale(FVector(1.0, 0.0, 0.0)), XAxis);
			ExpectVector(Card.TransformVectorNoScale(FVector(0.0, 0.0, 1.0)), ZAxis);
		}
	}

	TEST(FTalentCardPlacementTest, HalfWidthCardStandsCentredHalfwayUp)
	{
		const FOrvixTalentPose Pose = MakePose(FVector(50.0, 0.0, 0.0), FVector(0.0, 0.0, 180.0));
		// A 50 cm width over the 100 cm plane gives an X scale of 0.5, and a 180 cm height gives a
		// Y scale of 1.8. The centre sits at half the height, 90.
		const FTransform Card = FTalentCardPlacement::Compute(Pose, FTransform::Identity(), false, false);
		ExpectVector(Card.Translation, FVector(0.0, 0.0, 90.0));
		ExpectVector(Card.Scale3D, FVector(0.5, 1.8, 1.0));
		ExpectAxes(Card, FVector(1.0, 0.0, 0.0), FVector(0.0, 1.0, 0.0));
		// The plane's Y runs down the card.
		ExpectVector(Card.TransformVectorNoScale(FVector(0.0, 1.0, 0.0)), FVector(0.0, 0.0, -1.0));

		// Mirroring in X or in Y negates only that scale component.
		ExpectVector(FTalentCardPlacement::Compute(Pose, FTransform::Identity(), true, false).Scale3D, FVector(-0.5, 1.8, 1.0));
		ExpectVector(FTalentCardPlacement::Compute(Pose, FTransform::Identity(), false, true).Scale3D, FVector(0.5, -1.8, 1.0));
	}

	TEST(FTalentCardPlacementTest, ParallelVectorsFallBackToAFixedDown)
	{
		struct FCase
		{
			const char* Name;
			FVector Width;
			FVector Height;
			FVector Normal;
		};
		// Parallel width and height span no plane, so the normal falls back to a fixed direction:
		// +Y for a vertical width and -Y for a horizontal one. X still follows the width.
		const FCase Cases[] = {
			{"WidthVertical", FVector(0.0, 0.0, 100.0), FVector(0.0, 0.0, 180.0), FVector(0.0, 1.0, 0.0)},
			{"WidthHorizontal", FVector(100.0, 0.0, 0.0), FVector(100.0, 0.0, 0.0), FVector(0.0, -1.0, 0.0)},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			const FTransform Card = FTalentCardPlacement::Compute(MakePose(Case.Width, Case.Height), FTransform::Identity(), false, false);
			ExpectAxes(Card, Case.Width.GetSafeNormal(), Case.Normal);
		}
	}

	TEST(FTalentCardPlacementTest, StageFrameIsAppliedLast)
	{
		const FOrvixTalentPose Pose = MakePose(FVector(100.0, 0.0, 0.0), FVector(0.0, 0.0, 180.0), FVector(200.0, 0.0, 0.0));
		const FTransform Stage(FRotator(0.0, 90.0, 0.0), FVector(1000.0, 0.0, 50.0));
		const FTransform Card = FTalentCardPlacement::Compute(Pose, Stage, false, false);
		// (200, 0, 90) turned 90 degrees about Z is (0, 200, 90), then moved by the stage origin.
		ExpectVector(Card.Translation, FVector(1000.0, 200.0, 140.0));
		// A yaw of 90 degrees turns the card's X from +X to +Y and its normal from +Y to -X.
		ExpectAxes(Card, FVector(0.0, 1.0, 0.0), FVector(-1.0, 0.0, 0.0));
		// The stage has unit scale, so the sizes pass through unchanged: a 100 cm width gives 1
		// and a 180 cm height gives 1.8.
		ExpectVector(Card.Scale3D, FVector(1.0, 1.8, 1.0));
	}

	TEST(FTalentCardPlacementTest, CardNeedsBothEdgesLongerThanOneMillimetre)
	{
		struct FCase
		{
			const char* Name;
			FVector Width;
			FVector Height;
			bool bHasSize;
		};
		// The limit is 0.1 cm and the check is strict. Exactly 0.1 on either edge fails and 0.1001
		// on both passes, so each edge must be longer than 1 mm.
		const FCase Cases[] = {
			{"WidthExactlyLimit", FVector(0.1, 0.0, 0.0), FVector(0.0, 0.0, 180.0), false},
			{"HeightExactlyLimit", FVector(100.0, 0.0, 0.0), FVector(0.0, 0.0, 0.1), false},
			{"ZeroWidth", FVector(), FVector(0.0, 0.0, 180.0), false},
			{"JustAboveLimit", FVector(0.1001, 0.0, 0.0), FVector(0.0, 0.0, 0.1001), true},
			{"Default", FVector(100.0, 0.0, 0.0), FVector(0.0, 0.0, 180.0), true},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			EXPECT_EQ(FTalentCardPlacement::HasSize(MakePose(Case.Width, Case.Height)), Case.bHasSize);
		}
	}

	TEST(FTalentCardPlacementTest, PlaneCornersLandOnTheTalentsCorners)
	{
		// A tilted, turned talent: the plane's corners must reach the pose's corners exactly.
		const FVector Location(30.0, -40.0, 5.0);
		const FVector Width(60.0, 80.0, 0.0);
		const FVector Height(-10.0, 7.5, 170.0);
		const FTransform Stage(FRotator(0.0, -30.0, 0.0), FVector(-300.0, 120.0, 0.0));
		const FTransform Card = FTalentCardPlacement::Compute(MakePose(Width, Height, Location), Stage, false, false);
		// Half of PlaneSize is the corner offset in the plane's own units. After scale, rotation
		// and stage, each corner must meet the matching pose corner carried by the same stage.
		const double Half = FTalentCardPlacement::PlaneSize / 2.0;
		// Bottom-left of the picture is local (-50, +50): X along the width, Y down.
		ExpectVector(Card.TransformPosition(FVector(-Half, Half, 0.0)), Stage.TransformPosition(Location - Width * 0.5));
		// The top right of the picture is local (+Half, -Half): the far end of the width, raised
		// by the full height vector.
		ExpectVector(Card.TransformPosition(FVector(Half, -Half, 0.0)), Stage.TransformPosition(Location + Width * 0.5 + Height));
	}
}

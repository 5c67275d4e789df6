/*
 * Checks the order in which FTransform composes: A * B applies A first and then B. Scale is
 * applied before rotation and translation, and the second transform's scale also scales the first
 * one's translation. Also checks where GetSafeNormal's tolerance cuts off.
 */
#include "Core/Math/Transform.h"

#include <gtest/gtest.h>

namespace Orvix
{
	TEST(FTransformTest, MultiplyAppliesTheFirstOperandFirst)
	{
		// A 90 degree yaw, which turns +X into +Y.
		const FTransform Turn(FRotator(0, 90, 0), FVector(0, 0, 0));
		const FTransform Move(FQuat::Identity(), FVector(100, 0, 0));
		const FVector Point(1, 0, 0);
		// Turn then move: (1,0,0) -> (0,1,0) -> (100,1,0).
		EXPECT_TRUE(FTransform::Multiply(Turn, Move).TransformPosition(Point).Equals(FVector(100, 1, 0), 1e-12));
		EXPECT_TRUE((Turn * Move).TransformPosition(Point).Equals(FVector(100, 1, 0), 1e-12));
		// Move then turn: (1,0,0) -> (101,0,0) -> (0,101,0).
		EXPECT_TRUE((Move * Turn).TransformPosition(Point).Equals(FVector(0, 101, 0), 1e-12));
		EXPECT_TRUE((Move * Turn).TransformPosition(Point).Equals(Turn.TransformPosition(Move.TransformPosition(Point)), 1e-12));
	}

	TEST(FTransformTest, ScaleAppliesBeforeRotationAndTranslation)
	{
		const FTransform Scaled(FQuat::Identity(), FVector(0, 0, 0), FVector(2, 3, 4));
		const FTransform Placed(FRotator(0, 90, 0), FVector(0, 0, 10));
		// (1,1,1) -> scaled (2,3,4) -> turned (-3,2,4) -> moved (-3,2,14).
		EXPECT_TRUE((Scaled * Placed).TransformPosition(FVector(1, 1, 1)).Equals(FVector(-3, 2, 14), 1e-12));
		EXPECT_TRUE((Scaled * Placed).Scale3D.Equals(FVector(2, 3, 4), 0.0));
		EXPECT_TRUE(Scaled.TransformVector(FVector(1, 1, 1)).Equals(FVector(2, 3, 4), 0.0));
		EXPECT_TRUE(Scaled.TransformVectorNoScale(FVector(1, 1, 1)).Equals(FVector(1, 1, 1), 0.0));

		// The second transform's scale also scales the first one's translation.
		const FTransform Offset(FQuat::Identity(), FVector(1, 0, 0));
		const FTransform Tripled(FQuat::Identity(), FVector(0, 0, 0), FVector(3, 3, 3));
		// The later scale triples Offset's (1,0,0) to (3,0,0); in the other order it stays
		// (1,0,0), because Tripled has no translation to scale.
		EXPECT_TRUE((Offset * Tripled).Translation.Equals(FVector(3, 0, 0), 0.0));
		EXPECT_TRUE((Tripled * Offset).Translation.Equals(FVector(1, 0, 0), 0.0));
	}

	TEST(FVectorTest, GetSafeNormalFollowsTheTolerance)
	{
		struct FCase
		{
			const char* Name;
			FVector Input;
			double Tolerance;
			FVector Expected;
		};
		// The tolerance is compared with the squared length. 1e-5 squared is 1e-10, which is below
		// 1e-8 and gives zero, but above 1e-12 and so normalises. 1e-4 squared equals its
		// tolerance exactly and still normalises.
		const FCase Cases[] = {
			{"ThreeFourFive", FVector(3, 4, 0), 1e-8, FVector(0.6, 0.8, 0)},
			{"UnitIsReturnedAsIs", FVector(0, 0, -1), 1e-8, FVector(0, 0, -1)},
			{"BelowDefaultToleranceIsZero", FVector(1e-5, 0, 0), 1e-8, FVector(0, 0, 0)},
			{"SmallerToleranceNormalises", FVector(1e-5, 0, 0), 1e-12, FVector(1, 0, 0)},
			{"ExactlyAtToleranceNormalises", FVector(1e-4, 0, 0), 1e-4 * 1e-4, FVector(1, 0, 0)},
			{"Zero", FVector(0, 0, 0), 1e-8, FVector(0, 0, 0)},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			EXPECT_TRUE(Case.Input.GetSafeNormal(Case.Tolerance).Equals(Case.Expected, 1e-15));
		}
		EXPECT_TRUE(FVector(1e-5, 0, 0).GetSafeNormal().Equals(FVector(0, 0, 0), 0.0)) << "the default tolerance is 1e-8";
	}
}

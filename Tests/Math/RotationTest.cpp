/*
 * Checks the rotation types against hand-worked values and against each other: rotator to
 * quaternion, where X, Y and Z land, round trips through quaternion and matrix, the pitch ±90
 * poles, matrix-from-axes conversion with a positive and a negative trace, and folding an angle
 * into (-180, 180].
 */
#include "Core/Math/Matrix.h"
#include "Core/Math/Quat.h"
#include "Core/Math/Rotator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvix
{
	namespace
	{
		// The sine and cosine of 45 degrees, which are the components of a 90 degree turn's
		// quaternion.
		const double Half = std::sqrt(0.5);
	}

	TEST(FRotatorTest, QuaternionMatchesHandWorkedValues)
	{
		struct FCase
		{
			const char* Name;
			FRotator Rotation;
			FQuat Expected;
		};
		// Unreal is left-handed: positive pitch turns about -Y, positive roll about -X.
		const FCase Cases[] = {
			{"Identity", FRotator(0, 0, 0), FQuat(0, 0, 0, 1)},
			{"Yaw90", FRotator(0, 90, 0), FQuat(0, 0, Half, Half)},
			{"Pitch90", FRotator(90, 0, 0), FQuat(0, -Half, 0, Half)},
			{"Roll90", FRotator(0, 0, 90), FQuat(-Half, 0, 0, Half)},
			{"Yaw180", FRotator(0, 180, 0), FQuat(0, 0, 1, 0)},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			const FQuat Q = Case.Rotation.Quaternion();
			EXPECT_TRUE(Q.Equals(Case.Expected, 1e-12)) << Q.X << " " << Q.Y << " " << Q.Z << " " << Q.W;
		}
	}

	TEST(FRotatorTest, QuaternionRotatesTheAxesAsTheRotationMatrixDoes)
	{
		struct FCase
		{
			const char* Name;
			FRotator Rotation;
			FVector Forward;
			FVector Right;
			FVector Up;
		};
		const FCase Cases[] = {
			{"Yaw90", FRotator(0, 90, 0), FVector(0, 1, 0), FVector(-1, 0, 0), FVector(0, 0, 1)},
			{"Pitch90LooksUp", FRotator(90, 0, 0), FVector(0, 0, 1), FVector(0, 1, 0), FVector(-1, 0, 0)},
			{"Roll90TiltsUpToTheRight", FRotator(0, 0, 90), FVector(1, 0, 0), FVector(0, 0, -1), FVector(0, 1, 0)},
		};
		// Forward, Right and Up are where X, Y and Z land; each case checks the quaternion, the
		// matrix axes, Vector(), and that UnrotateVector undoes the turn.
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			const FQuat Q = Case.Rotation.Quaternion();
			const FMatrix M = FMatrix::FromRotator(Case.Rotation);
			EXPECT_TRUE(Q.RotateVector(FVector(1, 0, 0)).Equals(Case.Forward, 1e-12));
			EXPECT_TRUE(Q.RotateVector(FVector(0, 1, 0)).Equals(Case.Right, 1e-12));
			EXPECT_TRUE(Q.RotateVector(FVector(0, 0, 1)).Equals(Case.Up, 1e-12));
			EXPECT_TRUE(M.GetAxis(0).Equals(Case.Forward, 1e-12));
			EXPECT_TRUE(M.GetAxis(1).Equals(Case.Right, 1e-12));
			EXPECT_TRUE(M.GetAxis(2).Equals(Case.Up, 1e-12));
			EXPECT_TRUE(Case.Rotation.Vector().Equals(Case.Forward, 1e-12));
			EXPECT_TRUE(Q.UnrotateVector(Case.Forward).Equals(FVector(1, 0, 0), 1e-12));
		}
	}

	TEST(FRotatorTest, RotatorSurvivesQuaternionAndMatrixRoundTrips)
	{
		// These are away from the poles, so the exact three angles must come back, including a yaw
		// near ±180 and a roll of 180.
		const FRotator Cases[] = {
			FRotator(10, 20, 30),
			FRotator(-45, 170, -100),
			FRotator(89, -179, 0.5),
			FRotator(-60, 0, 180),
		};
		for (const FRotator& Rotation : Cases)
		{
			SCOPED_TRACE(testing::Message() << Rotation.Pitch << " " << Rotation.Yaw << " " << Rotation.Roll);
			EXPECT_TRUE(Rotation.Quaternion().Rotator().Equals(Rotation, 1e-9));
			EXPECT_TRUE(FMatrix::FromRotator(Rotation).Rotator().Equals(Rotation, 1e-9));
			EXPECT_TRUE(FMatrix::FromRotator(Rotation).ToQuat().Equals(Rotation.Quaternion(), 1e-12));
		}
	}

	TEST(FQuatTest, RotatorAtThePolesKeepsTheSameRotation)
	{
		// At pitch ±90 the yaw and the roll are not unique, so only the pitch and the resulting
		// rotation must come back.
		for (const FRotator& Rotation : {FRotator(90, 30, 0), FRotator(-90, -120, 40)})
		{
			const FRotator Back = Rotation.Quaternion().Rotator();
			EXPECT_DOUBLE_EQ(Back.Pitch, Rotation.Pitch);
			EXPECT_TRUE(Back.Quaternion().Equals(Rotation.Quaternion(), 1e-9));
		}
	}

	TEST(FMatrixTest, AxesConvertToRotatorAndQuaternion)
	{
		struct FCase
		{
			const char* Name;
			FVector X, Y, Z;
			FRotator Rotation;
			FQuat Quat;
		};
		// The trace is 0 + 0 + 1 = 1 for the 90 degree yaw and -1 - 1 + 1 = -1 for the 180 degree
		// yaw, so both signs are covered.
		const FCase Cases[] = {
			{"Yaw90PositiveTrace", FVector(0, 1, 0), FVector(-1, 0, 0), FVector(0, 0, 1), FRotator(0, 90, 0), FQuat(0, 0, Half, Half)},
			{"Yaw180NegativeTrace", FVector(-1, 0, 0), FVector(0, -1, 0), FVector(0, 0, 1), FRotator(0, 180, 0), FQuat(0, 0, 1, 0)},
			{"Roll180NegativeTrace", FVector(1, 0, 0), FVector(0, -1, 0), FVector(0, 0, -1), FRotator(0, 0, 180), FQuat(1, 0, 0, 0)},
			{"Pitch90", FVector(0, 0, 1), FVector(0, 1, 0), FVector(-1, 0, 0), FRotator(90, 0, 0), FQuat(0, -Half, 0, Half)},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			const FMatrix M = FMatrix::FromAxes(Case.X, Case.Y, Case.Z);
			const FRotator R = M.Rotator();
			EXPECT_TRUE(R.Equals(Case.Rotation, 1e-9)) << R.Pitch << " " << R.Yaw << " " << R.Roll;
			const FQuat Q = M.ToQuat();
			EXPECT_TRUE(Q.Equals(Case.Quat, 1e-12)) << Q.X << " " << Q.Y << " " << Q.Z << " " << Q.W;
		}
	}

	TEST(FRotatorTest, NormalizeAxisFoldsIntoHalfOpenRange)
	{
		// Each pair is input then expected: 190 becomes -170 and 540 becomes 180, while -180 folds
		// to +180, so 180 belongs to the range and -180 does not.
		const double Cases[][2] = {{190, -170}, {-190, 170}, {180, 180}, {-180, 180}, {540, 180}, {-720, 0}, {45, 45}};
		for (const auto& Case : Cases)
		{
			EXPECT_DOUBLE_EQ(FRotator::NormalizeAxis(Case[0]), Case[1]) << Case[0];
		}
	}
}

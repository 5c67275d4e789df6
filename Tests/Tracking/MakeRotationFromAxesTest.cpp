/*
 * Checks MakeRotationFromAxes against forward and up vectors whose pitch, yaw and roll were worked
 * out by hand. The cases include a zero forward, forwards at and just above the float 1e-4
 * cut-off, and up hints that lie parallel to forward.
 */
#include "Core/Tracking/OrvixPoses.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvix
{
	TEST(MakeRotationFromAxesTest, MatchesRotationsWorkedOutByHand)
	{
		struct FCase
		{
			const char* Name;
			FVector Forward;
			FVector Up;
			FRotator Expected;
		};
		const double Z = 0.99989999; // just above the float 0.9999
		// The forward's length does not enter the expected angles: (0, 2, 0) gives yaw 90 as a
		// unit vector would, and (1, 0, 1) rises 45 degrees since atan2(1, 1) is 45.
		const FCase Cases[] = {
			{"AlongX", FVector(1, 0, 0), FVector(0, 0, 1), FRotator(0, 0, 0)},
			{"AlongY", FVector(0, 2, 0), FVector(0, 0, 1), FRotator(0, 90, 0)},
			{"UpFortyFive", FVector(1, 0, 1), FVector(0, 0, 1), FRotator(45, 0, 0)},
			{"RolledRight", FVector(1, 0, 0), FVector(0, 1, 1), FRotator(0, 0, 45)},
			{"RolledLeft", FVector(1, 0, 0), FVector(0, -1, 1), FRotator(0, 0, -45)},
			{"ZeroForwardGivesZero", FVector(0, 0, 0), FVector(0, 0, 1), FRotator(0, 0, 0)},
			// The cut-off is the float 1e-4 (9.99999997e-05): 9.9999999e-05 is above it, so it still aims.
			{"AboveFloatZeroThreshold", FVector(9.9999999e-05, 9.9999999e-05, 0), FVector(0, 0, 1), FRotator(0, 45, 0)},
			{"AtFloatZeroThreshold", FVector(double(1e-4f), double(1e-4f), 0), FVector(0, 0, 1), FRotator(0, 0, 0)},
			{"UpParallelToForwardUsesZ", FVector(1, 0, 0), FVector(-3, 0, 0), FRotator(0, 0, 0)},
			{"StraightUpWithParallelUpUsesX", FVector(0, 0, 1), FVector(0, 0, 1), FRotator(90, 0, 180)},
			// 0.99989999 is not below the float 0.9999 (0.99989998...), so X becomes the up hint.
			{"NearlyVerticalUsesFloatThreshold", FVector(std::sqrt(1 - Z * Z), 0, Z), FVector(std::sqrt(1 - Z * Z), 0, Z),
				FRotator(std::atan2(Z, std::sqrt(1 - Z * Z)) * 180.0 / 3.14159265358979323846, 0, 180)},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			const FRotator Result = MakeRotationFromAxes(Case.Forward, Case.Up);
			// A failing case prints the angles actually returned, and SCOPED_TRACE names the case.
			EXPECT_TRUE(Result.Equals(Case.Expected, 1e-6)) << Result.Pitch << " " << Result.Yaw << " " << Result.Roll;
		}
	}
}

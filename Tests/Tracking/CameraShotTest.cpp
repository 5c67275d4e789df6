/*
 * Round-trips the test host's camera shots through the plugin's decoders. A shot in host metres is
 * encoded either as the native datagram or as a FreeD message and then decoded. It must come back
 * in Unreal centimetres, with Y negated and the same rotation and lens. Orbit shots are also
 * checked to keep their radius and height and to aim at the origin.
 */
#include "Host/Tracking/CameraShot.h"

#include "Core/Tracking/OrvixLinkReceiver.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvix
{
	namespace
	{
		struct FShotCase
		{
			const char* Name;
			double Position[3];
			FRotator Rotation;
			float FieldOfView;
		};

		// The cases cover level, yawed and pitched, rolled, and steep views, so every rotation
		// axis is exercised through both encodings.
		constexpr FShotCase ShotCases[] = {
			{"LevelAlongX", {1.0, 2.0, 1.5}, FRotator(0, 0, 0), 60.0f},
			{"LookingLeftAndDown", {-3.25, 0.5, 2.0}, FRotator(-20, -135, 0), 45.0f},
			{"RolledAndTilted", {0.0, -4.0, 0.3}, FRotator(12.5, 77, -8), 90.0f},
			{"BehindTheCamera", {10.0, 10.0, 10.0}, FRotator(-45, 170, 3), 30.0f},
		};
	}

	TEST(CameraShotTest, NativeDatagramRoundTripsThroughTheDecoder)
	{
		for (const FShotCase& Case : ShotCases)
		{
			SCOPED_TRACE(Case.Name);
			Host::FCameraShot Shot;
			Shot.CameraId = 9;
			std::copy(std::begin(Case.Position), std::end(Case.Position), std::begin(Shot.Position));
			Shot.Rotation = Case.Rotation;
			Shot.FieldOfView = Case.FieldOfView;
			Shot.Focus = 3.5f;
			// The shot passes through both the datagram builder and its encoder, so one decode
			// covers both host steps.
			const auto Bytes = Host::EncodeOrvixCamera(Host::MakeCameraDatagram(Shot));
			FOrvixCameraPose Pose;
			ASSERT_TRUE(FOrvixLinkReceiver::DecodeOrvix(Bytes.data(), int32_t(Bytes.size()), Pose));
			// Metres become centimetres and host Y is negated. The position travels as doubles, so
			// the tolerance can be tiny.
			EXPECT_TRUE(Pose.Location.Equals(FVector(Case.Position[0] * 100, -Case.Position[1] * 100, Case.Position[2] * 100), 1e-12));
			// The quaternion travels as floats: a few millionths of a degree.
			EXPECT_TRUE(Pose.Rotation.Equals(Case.Rotation, 1e-4))
				<< Pose.Rotation.Pitch << " " << Pose.Rotation.Yaw << " " << Pose.Rotation.Roll;
			EXPECT_NEAR(Pose.FieldOfView, Case.FieldOfView, 1e-3f);
			// A focus of 3.5 m arrives as 350 cm.
			EXPECT_EQ(Pose.FocusDistance, 350.0f);
			EXPECT_EQ(Pose.CameraId, 9);
		}
	}

	TEST(CameraShotTest, FreeDMessageRoundTripsWithinItsResolution)
	{
		for (const FShotCase& Case : ShotCases)
		{
			SCOPED_TRACE(Case.Name);
			Host::FCameraShot Shot;
			std::copy(std::begin(Case.Position), std::end(Case.Position), std::begin(Shot.Position));
			Shot.Rotation = Case.Rotation;
			Shot.FieldOfView = Case.FieldOfView;
			// This path compares only pose and lens, with tolerances set by the FreeD fixed-point
			// steps noted below.
			const auto Bytes = Host::EncodeFreeD(Host::MakeFreeDMessage(Shot));
			FOrvixCameraPose Pose;
			ASSERT_TRUE(FOrvixLinkReceiver::DecodeFreeD(Bytes.data(), int32_t(Bytes.size()), Pose));
			// 1/64 mm and 1/32768 degree steps; the lens through a 16-bit zoom value.
			EXPECT_TRUE(Pose.Location.Equals(FVector(Case.Position[0] * 100, -Case.Position[1] * 100, Case.Position[2] * 100), 1e-3));
			EXPECT_TRUE(Pose.Rotation.Equals(Case.Rotation, 1e-4))
				<< Pose.Rotation.Pitch << " " << Pose.Rotation.Yaw << " " << Pose.Rotation.Roll;
			EXPECT_NEAR(Pose.FieldOfView, Case.FieldOfView, 0.01f);
		}
	}

	TEST(CameraShotTest, OrbitLooksAtTheOrigin)
	{
		for (const double Angle : {0.0, 1.0, 2.5, -2.0})
		{
			SCOPED_TRACE(Angle);
			// For every angle, including negative ones, the shot must lie on a circle of radius 4
			// around the vertical axis at height 2.
			const Host::FCameraShot Shot = Host::MakeOrbitShot({}, 4.0, 2.0, Angle);
			EXPECT_NEAR(std::hypot(Shot.Position[0], Shot.Position[1]), 4.0, 1e-12);
			EXPECT_EQ(Shot.Position[2], 2.0);
			// The aim is checked in Unreal space, where the shot's rotation lives, so the position
			// is converted the same way the decoders convert it.
			const FVector Unreal(Shot.Position[0] * 100, -Shot.Position[1] * 100, Shot.Position[2] * 100);
			const FVector Aim = Shot.Rotation.Vector();
			EXPECT_TRUE(Aim.Equals(-Unreal.GetSafeNormal(), 1e-12));
			// Roll stays at zero, so the horizon stays level.
			EXPECT_EQ(Shot.Rotation.Roll, 0.0);
		}
	}
}

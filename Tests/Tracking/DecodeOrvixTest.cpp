/*
 * Checks the native camera datagram decoder. A datagram is accepted only at exactly 64 bytes, with
 * the camera magic and a known version. Its position, orientation and focus must stay finite after
 * conversion, and its vertical field of view and aspect must lie strictly inside their ranges. An
 * accepted datagram gives a native Unreal pose: centimetres with Y negated, a rotation from a
 * normalised quaternion whose camera looks along its own -Z, and a horizontal field of view
 * computed in float. A rejected one leaves the pose as it was and reports a reason.
 */
#include "Core/Tracking/OrvixLinkReceiver.h"
#include "Host/Tracking/TrackingDatagrams.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace Orvix
{
	namespace
	{
		constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
		constexpr float NaNf = std::numeric_limits<float>::quiet_NaN();
		constexpr float Inf = std::numeric_limits<float>::infinity();

		// Copies the fixed array into a vector so that lengths and bytes can be edited.
		std::vector<uint8_t> Encode(const Host::FOrvixCameraDatagram& Datagram)
		{
			const auto Bytes = Host::EncodeOrvixCamera(Datagram);
			return std::vector<uint8_t>(Bytes.begin(), Bytes.end());
		}

		// Builds a default datagram and lets a captureless lambda change it, so each case differs
		// from the default by a single field.
		Host::FOrvixCameraDatagram With(void (*Change)(Host::FOrvixCameraDatagram&))
		{
			Host::FOrvixCameraDatagram Datagram;
			Change(Datagram);
			return Datagram;
		}
	}

	TEST(FOrvixLinkReceiverDecodeOrvixTest, RejectsMalformedDatagramsAndLeavesThePoseAlone)
	{
		struct FCase
		{
			const char* Name;
			std::vector<uint8_t> Bytes;
			const char* Reason;
		};
		std::vector<uint8_t> Short = Encode({});
		Short.pop_back();
		std::vector<uint8_t> Long = Encode({});
		Long.push_back(0);
		std::vector<uint8_t> WrongMagic = Encode({});
		// Setting byte 3 to 'T' gives the talent magic.
		WrongMagic[3] = 'T';
		// The bounds are exclusive: 0.5 and 179 degrees, and 0.1 and 10 for aspect, all fail. A
		// NaN there is reported as out of range rather than as non-finite.
		const FCase Cases[] = {
			{"SixtyThreeBytes", Short, "length"},
			{"SixtyFiveBytes", Long, "length"},
			{"TalentMagic", WrongMagic, "magic"},
			{"VersionTwo", Encode(With([](auto& D) { D.Version = 2; })), "version"},
			{"PositionNaN", Encode(With([](auto& D) { D.Position[1] = NaN; })), "non-finite value"},
			{"PositionInfinite", Encode(With([](auto& D) { D.Position[2] = double(Inf); })), "non-finite value"},
			{"QuaternionNaN", Encode(With([](auto& D) { D.Orientation[3] = NaNf; })), "non-finite value"},
			{"QuaternionInfinite", Encode(With([](auto& D) { D.Orientation[0] = -Inf; })), "non-finite value"},
			{"VerticalFovExactlyHalf", Encode(With([](auto& D) { D.VerticalFov = 0.5f; })), "field of view out of range"},
			{"VerticalFovExactly179", Encode(With([](auto& D) { D.VerticalFov = 179.0f; })), "field of view out of range"},
			{"VerticalFovNaN", Encode(With([](auto& D) { D.VerticalFov = NaNf; })), "field of view out of range"},
			{"AspectExactlyFloatTenth", Encode(With([](auto& D) { D.Aspect = 0.1f; })), "aspect out of range"},
			{"AspectExactlyTen", Encode(With([](auto& D) { D.Aspect = 10.0f; })), "aspect out of range"},
			// Finite on the wire, infinite once in centimetres: as unusable as a NaN.
			{"PositionHugeButFinite", Encode(With([](auto& D) { D.Position[0] = 1e307; })), "non-finite value"},
			// The fuzzer's finding (Fuzz/Corpus/DecodeOrvix/camera-huge-position-found-overflow).
			{"FuzzFindingHugeY", Encode(With([](auto& D) { D.Position[1] = 1.6878065401189864e307; })), "non-finite value"},
			{"FocusHugeButFinite", Encode(With([](auto& D) { D.Focus = 1e37f; })), "non-finite value"},
			{"AspectNaN", Encode(With([](auto& D) { D.Aspect = NaNf; })), "aspect out of range"},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			// Odd starting values show that a refused datagram writes nothing.
			FOrvixCameraPose Pose;
			Pose.CameraId = 99;
			Pose.FieldOfView = 12.0f;
			const char* Reason = nullptr;
			EXPECT_FALSE(DecodeOrvix(Case.Bytes.data(), int32_t(Case.Bytes.size()), Pose, &Reason));
			EXPECT_STREQ(Reason, Case.Reason);
			EXPECT_EQ(Pose.CameraId, 99);
			EXPECT_EQ(Pose.FieldOfView, 12.0f);
		}
	}

	TEST(FOrvixLinkReceiverDecodeOrvixTest, AcceptsValuesJustInsideTheBounds)
	{
		// One float step inside each bound is accepted, which pins the bounds as open.
		const Host::FOrvixCameraDatagram Cases[] = {
			With([](auto& D) { D.VerticalFov = std::nextafter(0.5f, 1.0f); }),
			With([](auto& D) { D.VerticalFov = std::nextafter(179.0f, 0.0f); }),
			With([](auto& D) { D.Aspect = std::nextafter(0.1f, 1.0f); }),
			With([](auto& D) { D.Aspect = std::nextafter(10.0f, 0.0f); }),
		};
		for (const Host::FOrvixCameraDatagram& Datagram : Cases)
		{
			const std::vector<uint8_t> Bytes = Encode(Datagram);
			FOrvixCameraPose Pose;
			EXPECT_TRUE(FOrvixLinkReceiver::DecodeOrvix(Bytes.data(), int32_t(Bytes.size()), Pose));
		}
	}

	TEST(FOrvixLinkReceiverDecodeOrvixTest, DecodesPositionOrientationLensAndFocus)
	{
		struct FCase
		{
			const char* Name;
			Host::FOrvixCameraDatagram Datagram;
			FRotator Rotation;
			float FieldOfView;
			float Focus;
		};
		const FCase Cases[] = {
			// In its own frame the camera looks along -Z: the identity looks straight down.
			{"IdentityLooksDown", With([](auto& D) {
				 D.VerticalFov = 90.0f;
				 D.Aspect = 1.0f;
			 }),
				FRotator(-90, 0, -90), 90.0f, 0.0f},
			{"ZeroQuaternionIsIdentity", With([](auto& D) {
				 // An all-zero quaternion is taken as the identity rather than refused.
				 D.Orientation[3] = 0.0f;
				 D.VerticalFov = 90.0f;
				 D.Aspect = 1.0f;
			 }),
				FRotator(-90, 0, -90), 90.0f, 0.0f},
			{"UnnormalisedQuaternionIsNormalised", With([](auto& D) {
				 // A lone w of 3 becomes the identity once normalised. A focus of 2.5 m becomes
				 // 250 cm.
				 D.Orientation[3] = 3.0f;
				 D.Focus = 2.5f;
			 }),
				FRotator(-90, 0, -90), 0.0f, 250.0f},
			// A quarter turn about host +X brings -Z to +Y: looking along Unreal -Y, up along +Z.
			{"QuarterTurnAboutX", With([](auto& D) {
				 D.Orientation[0] = float(std::sqrt(0.5));
				 D.Orientation[3] = float(std::sqrt(0.5));
				 // A negative focus decodes as 0.
				 D.Focus = -1.0f;
			 }),
				FRotator(0, -90, 0), 0.0f, 0.0f},
			{"WideScreenFov", With([](auto& D) {
				 D.VerticalFov = 90.0f;
				 D.Aspect = 16.0f / 9.0f;
				 // A NaN focus decodes as 0 instead of rejecting the datagram. The horizontal
				 // field is 2·atan(tan 45° · 16/9) ≈ 121.28 degrees.
				 D.Focus = NaNf;
			 }),
				FRotator(-90, 0, -90), 121.28f, 0.0f},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			Host::FOrvixCameraDatagram Datagram = Case.Datagram;
			Datagram.CameraId = 4;
			// A position of (1, 2, -3) m must come out as (100, -200, -300) cm.
			Datagram.Position[0] = 1.0;
			Datagram.Position[1] = 2.0;
			Datagram.Position[2] = -3.0;
			const std::vector<uint8_t> Bytes = Encode(Datagram);
			FOrvixCameraPose Pose;
			Pose.ReceivedTime = 8.0;
			ASSERT_TRUE(FOrvixLinkReceiver::DecodeOrvix(Bytes.data(), int32_t(Bytes.size()), Pose));
			EXPECT_EQ(Pose.Location, FVector(100.0, -200.0, -300.0));
			EXPECT_TRUE(Pose.Rotation.Equals(Case.Rotation, 1e-5))
				<< Pose.Rotation.Pitch << " " << Pose.Rotation.Yaw << " " << Pose.Rotation.Roll;
			// A case field of view of 0 means the value is not checked, because those cases keep
			// the default lens values.
			if (Case.FieldOfView != 0.0f)
			{
				EXPECT_NEAR(Pose.FieldOfView, Case.FieldOfView, 0.01f);
			}
			EXPECT_EQ(Pose.FocusDistance, Case.Focus);
			// The aspect passes through unchanged.
			EXPECT_EQ(Pose.AspectRatio, Datagram.Aspect);
			EXPECT_EQ(Pose.CameraId, 4);
			EXPECT_TRUE(Pose.bNative);
			// The decoder leaves the receive time alone.
			EXPECT_EQ(Pose.ReceivedTime, 8.0);
		}
	}

	TEST(FOrvixLinkReceiverDecodeOrvixTest, FieldOfViewRunsInFloatWithTheFloatConstants)
	{
		Host::FOrvixCameraDatagram Datagram;
		Datagram.VerticalFov = 37.3f;
		Datagram.Aspect = 1.85f;
		const std::vector<uint8_t> Bytes = Encode(Datagram);
		FOrvixCameraPose Pose;
		ASSERT_TRUE(FOrvixLinkReceiver::DecodeOrvix(Bytes.data(), int32_t(Bytes.size()), Pose));
		// The two float bit patterns sit where the double version below uses its degree and radian
		// factors, so the expected value reproduces the decoder's float arithmetic bit for bit.
		// The double result must round to a different float.
		const float Expected =
			2.0f * std::atan(std::tan(37.3f * std::bit_cast<float>(0x3C8EFA35u) * 0.5f) * 1.85f) * std::bit_cast<float>(0x42652EE0u);
		EXPECT_EQ(std::bit_cast<uint32_t>(Pose.FieldOfView), std::bit_cast<uint32_t>(Expected));
		const double InDouble = 2.0 * std::atan(std::tan(double(37.3f) * 0.017453292519943295 * 0.5) * double(1.85f)) * 57.29577951308232;
		EXPECT_NE(std::bit_cast<uint32_t>(Pose.FieldOfView), std::bit_cast<uint32_t>(float(InDouble)));
	}
}

#include "Core/Tracking/FreeDDecoder.h"
#include "Core/Tracking/OrvixDecoder.h"
#include "Core/Tracking/TalentDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Datagrams written by hand, byte by byte, from the wire tables: unlike datagrams made by our own
// encoder, they do not share the decoders' offsets and magics, so a wrong constant shows here.

namespace Orvix
{
	namespace
	{
		std::vector<uint8_t> FromHex(const std::string& Text)
		{
			std::vector<uint8_t> Bytes;
			std::string Digits;
			for (char Char : Text)
			{
				if (Char != ' ')
				{
					Digits.push_back(Char);
				}
			}
			for (size_t Index = 0; Index + 1 < Digits.size(); Index += 2)
			{
				Bytes.push_back(uint8_t(std::stoul(Digits.substr(Index, 2), nullptr, 16)));
			}
			return Bytes;
		}
	}

	TEST(FOrvixWireFixturesTest, CameraDatagramsDecodeToTheirPoses)
	{
		const struct
		{
			const char* Name;
			const char* Hex;
			FVector Location;
			FRotator Rotation;
			float FieldOfView;
			float AspectRatio;
			float FocusDistance;
			int32_t CameraId;
			bool bNative;
		} Cases[] = {
			// type, camera, pan 90 deg, tilt, roll, X 100 mm, Y, Z -1 mm, zoom 0, focus, spare, checksum
			{"FreeDPan90", "D1 01 2D0000 000000 000000 001900 000000 FFFFC0 000000 000000 0000 6A", FVector(10.0, 0.0, -0.1),
				FRotator(0.0, 0.0, 0.0), 90.0f, 16.0f / 9.0f, 0.0f, 1, false},
			// tilt 30 deg, Y 100 mm, zoom 65535
			{"FreeDTilt30FullZoom", "D1 02 000000 0F0000 000000 000000 001900 000000 00FFFF 000000 0000 47", FVector(0.0, -10.0, 0.0),
				FRotator(30.0, -90.0, 0.0), 17.0615311f, 16.0f / 9.0f, 0.0f, 2, false},
			// the same pose with spare bytes 12 34, which the checksum covers too
			{"FreeDSpareBytesCounted", "D1 01 2D0000 000000 000000 001900 000000 FFFFC0 000000 000000 1234 24", FVector(10.0, 0.0, -0.1),
				FRotator(0.0, 0.0, 0.0), 90.0f, 16.0f / 9.0f, 0.0f, 1, false},
			// "OVXC", version 1, camera 3, 6 unread, X 1.5 Y -2 Z 0.25 m, quaternion (0, 0, 0, 1),
			// vertical fov 90, aspect 1, focus 2.5 m
			{"NativeIdentity",
				"4F565843 01 03 000000000000 000000000000F83F 00000000000000C0 000000000000D03F "
				"00000000 00000000 00000000 0000803F 0000B442 0000803F 00002040",
				FVector(150.0, 200.0, 25.0), FRotator(-90.0, 0.0, -90.0), 90.0f, 1.0f, 250.0f, 3, true},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			const std::vector<uint8_t> Bytes = FromHex(Case.Hex);
			FOrvixCameraPose Pose;
			const bool bDecoded = Case.bNative ? DecodeOrvix(Bytes.data(), int32_t(Bytes.size()), Pose)
											   : DecodeFreeD(Bytes.data(), int32_t(Bytes.size()), FOrvixFreeDLens(), Pose);
			ASSERT_TRUE(bDecoded) << Bytes.size() << " bytes";
			EXPECT_TRUE(Pose.Location.Equals(Case.Location, 1e-9)) << Pose.Location.X << " " << Pose.Location.Y << " " << Pose.Location.Z;
			EXPECT_TRUE(Pose.Rotation.Equals(Case.Rotation, 1e-6))
				<< Pose.Rotation.Pitch << " " << Pose.Rotation.Yaw << " " << Pose.Rotation.Roll;
			EXPECT_NEAR(Pose.FieldOfView, Case.FieldOfView, 1e-4f);
			EXPECT_EQ(Pose.AspectRatio, Case.AspectRatio);
			EXPECT_EQ(Pose.FocusDistance, Case.FocusDistance);
			EXPECT_EQ(Pose.CameraId, Case.CameraId);
			EXPECT_EQ(Pose.bNative, Case.bNative);
		}
	}

	TEST(FOrvixWireFixturesTest, TalentDatagramDecodesToItsPose)
	{
		// "OVXT", version 1, talent 5, visible, 5 unread, base X 1 Y 0.5 Z 0 m, width (0.8, 0, 0),
		// height (0, 0, 1.75), 4 unread
		const std::vector<uint8_t> Bytes = FromHex("4F565854 01 05 01 0000000000 000000000000F03F 000000000000E03F 0000000000000000 "
												   "CDCC4C3F 00000000 00000000 00000000 00000000 0000E03F 00000000");
		FOrvixTalentPose Pose;
		ASSERT_TRUE(DecodeTalent(Bytes.data(), int32_t(Bytes.size()), Pose));
		EXPECT_EQ(Pose.Location, FVector(100.0, -50.0, 0.0));
		EXPECT_EQ(Pose.WidthVector, FVector(double(0.8f) * 100.0, 0.0, 0.0));
		EXPECT_EQ(Pose.HeightVector, FVector(0.0, 0.0, 175.0));
		EXPECT_EQ(Pose.TalentId, 5);
		EXPECT_TRUE(Pose.bVisible);
	}
}

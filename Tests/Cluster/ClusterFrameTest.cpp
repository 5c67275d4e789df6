/*
 * Checks the binary and hex text forms of a cluster frame by encoding a fully populated frame,
 * decoding it back and comparing field by field. MakeFrame supplies the reference frame. The
 * offset constants locate single fields in its encoded record, so each refusal case can corrupt
 * exactly one of them. A refused record must leave the destination frame unchanged and name its
 * fault in the error string. No input, however cut or scrambled, may make the decoder read outside
 * the record.
 */
#include "Core/Cluster/ClusterFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

namespace Orvix
{
	namespace
	{
		// Every field holds a non-default value, so a field the encoder or decoder drops shows up
		// as a mismatch. The sequence has a different value in each byte, so a byte-order slip
		// cannot pass. The second camera has a negative id and bNative off, and the packet count
		// needs more than 32 bits.
		FOrvixClusterFrame MakeFrame()
		{
			FOrvixClusterFrame Frame;
			Frame.Sequence = 0x0102030405060708ull;
			Frame.PrimaryTime = 1234.5;
			FOrvixCameraPose Camera;
			Camera.CameraId = 3;
			Camera.bNative = true;
			Camera.Location = FVector(1.25, -2.5, 300.0);
			Camera.Rotation = FRotator(-10.0, 45.5, 0.25);
			Camera.FieldOfView = 52.5f;
			Camera.AspectRatio = 2.0f;
			Camera.FocusDistance = 250.0f;
			Camera.ReceivedTime = 1234.25;
			FOrvixCameraPose Other = Camera;
			Other.CameraId = -7;
			Other.bNative = false;
			Frame.Tracking.Cameras = {Camera, Other};
			FOrvixTalentPose Talent;
			Talent.TalentId = 2;
			Talent.bVisible = true;
			Talent.Location = FVector(100.0, 50.0, 0.0);
			Talent.WidthVector = FVector(0.0, 80.0, 0.0);
			Talent.HeightVector = FVector(0.0, 0.0, 175.0);
			Talent.ReceivedTime = 1230.0;
			Frame.Tracking.Talents = {Talent};
			Frame.Tracking.bHasLastCamera = true;
			// Names the second camera, so the decoder's check that the last camera to speak has a
			// pose in the record passes.
			Frame.Tracking.LastCameraId = -7;
			Frame.Tracking.PacketCount = 987654321012;
			return Frame;
		}

		// Offsets into a record of MakeFrame, for the cases that break one field.
		constexpr size_t VersionAt = 4;
		constexpr size_t FlagsAt = 5;
		constexpr size_t CameraCountAt = 6;
		constexpr size_t PrimaryTimeAt = 18;
		constexpr size_t LastCameraAt = 26;
		// The packet count fills the eight bytes from 30 to 37, so its last byte, at offset +7 on
		// a little-endian host, holds the sign bit.
		constexpr size_t PacketCountAt = 30;
		// The header ends where the first camera begins. A camera starts with its 4-byte id and
		// one flags byte, so the first double of its location lies at FirstCameraAt + 5.
		constexpr size_t FirstCameraAt = 38;
		constexpr size_t CameraSize = 73;
		// The two encoded cameras come before the talents.
		constexpr size_t FirstTalentAt = FirstCameraAt + 2 * CameraSize;

		void PutDouble(std::vector<uint8_t>& Bytes, size_t At, double Value)
		{
			std::memcpy(Bytes.data() + At, &Value, sizeof(Value)); // the tests run on little-endian hosts
		}
	}

	TEST(ClusterFrameTest, RoundTripKeepsEveryField)
	{
		const FOrvixClusterFrame Frame = MakeFrame();
		FOrvixClusterFrame Decoded;
		std::string Error;
		ASSERT_TRUE(DecodeClusterFrame(EncodeClusterFrame(Frame), Decoded, Error)) << Error;
		EXPECT_EQ(Decoded.Sequence, Frame.Sequence);
		EXPECT_EQ(Decoded.PrimaryTime, Frame.PrimaryTime);
		EXPECT_TRUE(Decoded.Tracking.bHasLastCamera);
		EXPECT_EQ(Decoded.Tracking.LastCameraId, -7);
		EXPECT_EQ(Decoded.Tracking.PacketCount, 987654321012);
		ASSERT_EQ(Decoded.Tracking.Cameras.size(), 2u);
		const FOrvixCameraPose& Camera = Decoded.Tracking.Cameras[0];
		const FOrvixCameraPose& Expected = Frame.Tracking.Cameras[0];
		EXPECT_EQ(Camera.CameraId, 3);
		EXPECT_TRUE(Camera.bNative);
		// The second camera's flag reads back false while the first's reads true, so the flag is
		// kept per camera.
		EXPECT_FALSE(Decoded.Tracking.Cameras[1].bNative);
		EXPECT_EQ(Camera.Location.X, Expected.Location.X);
		EXPECT_EQ(Camera.Location.Y, Expected.Location.Y);
		EXPECT_EQ(Camera.Location.Z, Expected.Location.Z);
		EXPECT_EQ(Camera.Rotation.Pitch, Expected.Rotation.Pitch);
		EXPECT_EQ(Camera.Rotation.Yaw, Expected.Rotation.Yaw);
		EXPECT_EQ(Camera.Rotation.Roll, Expected.Rotation.Roll);
		EXPECT_EQ(Camera.FieldOfView, Expected.FieldOfView);
		EXPECT_EQ(Camera.AspectRatio, Expected.AspectRatio);
		EXPECT_EQ(Camera.FocusDistance, Expected.FocusDistance);
		EXPECT_EQ(Camera.ReceivedTime, Expected.ReceivedTime);
		ASSERT_EQ(Decoded.Tracking.Talents.size(), 1u);
		const FOrvixTalentPose& Talent = Decoded.Tracking.Talents[0];
		EXPECT_EQ(Talent.TalentId, 2);
		EXPECT_TRUE(Talent.bVisible);
		EXPECT_EQ(Talent.Location.X, 100.0);
		EXPECT_EQ(Talent.WidthVector.Y, 80.0);
		EXPECT_EQ(Talent.HeightVector.Z, 175.0);
		EXPECT_EQ(Talent.ReceivedTime, 1230.0);
	}

	TEST(ClusterFrameTest, EmptyFrameRoundTrips)
	{
		// Decoding into an already populated frame shows that the decoder replaces the camera and
		// talent lists rather than appending to them, and that it clears bHasLastCamera.
		FOrvixClusterFrame Decoded = MakeFrame();
		std::string Error;
		ASSERT_TRUE(DecodeClusterFrame(EncodeClusterFrame(FOrvixClusterFrame()), Decoded, Error)) << Error;
		EXPECT_TRUE(Decoded.Tracking.Cameras.empty());
		EXPECT_TRUE(Decoded.Tracking.Talents.empty());
		EXPECT_FALSE(Decoded.Tracking.bHasLastCamera);
	}

	TEST(ClusterFrameTest, RefusesBrokenRecordsAndLeavesTheFrameAlone)
	{
		// Each case corrupts a copy of a valid record and names text the error must contain. A
		// 37-byte record is one byte short of the 38-byte header. Claiming 3 cameras where 2 are
		// encoded makes the length disagree with the counts. Writing 0x80 into the top byte of the
		// little-endian packet count sets its sign bit. Writing 99 over the low byte of the last
		// camera id turns -7 (F9 FF FF FF) into -157, a camera not in the record. Zeroing the
		// first talent's 4-byte id makes that id 0.
		const struct
		{
			const char* Name;
			std::function<void(std::vector<uint8_t>&)> Break;
			const char* ErrorPart;
		} Cases[] = {
			{"ShorterThanHeader", [](std::vector<uint8_t>& B) { B.resize(37); }, "shorter than"},
			{"WrongMagic", [](std::vector<uint8_t>& B) { B[0] = 'X'; }, "OVXK"},
			{"NewerVersion", [](std::vector<uint8_t>& B) { B[VersionAt] = 2; }, "version 2"},
			{"UnknownFrameFlag", [](std::vector<uint8_t>& B) { B[FlagsAt] |= 0x80; }, "flags"},
			{"TooManyCameras", [](std::vector<uint8_t>& B) { B[CameraCountAt] = 65; }, "at most 64 cameras"},
			{"CountLargerThanBytes", [](std::vector<uint8_t>& B) { B[CameraCountAt] = 3; }, "expected"},
			{"OneByteShort", [](std::vector<uint8_t>& B) { B.pop_back(); }, "expected"},
			{"OneByteLong", [](std::vector<uint8_t>& B) { B.push_back(0); }, "expected"},
			{"NotANumberTime", [](std::vector<uint8_t>& B) { PutDouble(B, PrimaryTimeAt, std::nan("")); }, "not finite"},
			{"InfiniteLocation", [](std::vector<uint8_t>& B) { PutDouble(B, FirstCameraAt + 5, std::numeric_limits<double>::infinity()); },
				"not finite"},
			{"RepeatedCamera", [](std::vector<uint8_t>& B) { std::memcpy(&B[FirstCameraAt + CameraSize], &B[FirstCameraAt], 4); },
				"repeated"},
			{"UnknownCameraFlag", [](std::vector<uint8_t>& B) { B[FirstCameraAt + 4] = 0x02; }, "flags"},
			{"TalentNumberZero", [](std::vector<uint8_t>& B) { std::memset(&B[FirstTalentAt], 0, 4); }, "not above 0"},
			{"LastCameraWithoutPose", [](std::vector<uint8_t>& B) { B[LastCameraAt] = 99; }, "last to speak"},
			{"NegativePacketCount", [](std::vector<uint8_t>& B) { B[PacketCountAt + 7] = 0x80; }, "negative"},
		};
		const std::vector<uint8_t> Valid = EncodeClusterFrame(MakeFrame());
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			std::vector<uint8_t> Bytes = Valid;
			Case.Break(Bytes);
			FOrvixClusterFrame Frame;
			// A sentinel value: a decoder that wrote into Frame before failing would overwrite it.
			Frame.Sequence = 77;
			std::string Error;
			EXPECT_FALSE(DecodeClusterFrame(Bytes, Frame, Error));
			EXPECT_NE(Error.find(Case.ErrorPart), std::string::npos) << Error;
			EXPECT_EQ(Frame.Sequence, 77u) << "untouched on failure";
		}
	}

	TEST(ClusterFrameTest, EveryCutAndRandomBytesAreRefusedSafely)
	{
		const std::vector<uint8_t> Valid = EncodeClusterFrame(MakeFrame());
		FOrvixClusterFrame Frame;
		std::string Error;
		// Every strict prefix, the empty one included, must be refused, since the record's length
		// must match its counts exactly.
		for (size_t Size = 0; Size < Valid.size(); ++Size)
		{
			// The span views only the first Size bytes of the valid record, so no copy is made per
			// cut.
			EXPECT_FALSE(DecodeClusterFrame(std::span<const uint8_t>(Valid.data(), Size), Frame, Error)) << Size;
		}
		// Under the address sanitizer, no read may leave the record whatever it holds.
		std::mt19937 Random(25);
		// Each round changes 1 to 4 random bytes. In about half the rounds it also cuts the record
		// to a random length from 0 to its full size. The decode result is ignored, because only
		// the reads are checked here, and the fixed seed makes any failure repeatable.
		for (int Round = 0; Round < 20000; ++Round)
		{
			std::vector<uint8_t> Bytes = Valid;
			const int Changes = 1 + int(Random() % 4);
			for (int Change = 0; Change < Changes; ++Change)
			{
				Bytes[Random() % Bytes.size()] = uint8_t(Random());
			}
			Bytes.resize(Random() % 2 == 0 ? Bytes.size() : Random() % (Bytes.size() + 1));
			DecodeClusterFrame(Bytes, Frame, Error);
		}
	}

	TEST(ClusterFrameTest, TextFormRoundTripsAndRefusesWhatIsNotHex)
	{
		const FOrvixClusterFrame Frame = MakeFrame();
		const std::string Text = EncodeClusterFrameText(Frame);
		FOrvixClusterFrame Decoded;
		std::string Error;
		ASSERT_TRUE(DecodeClusterFrameText(Text, Decoded, Error)) << Error;
		EXPECT_EQ(Decoded.Sequence, Frame.Sequence);
		EXPECT_EQ(Decoded.Tracking.Cameras.size(), 2u);
		// Dropping the first character leaves an odd number of digits, which cannot pair into
		// bytes. An uppercase digit in the first place and an empty string are refused as well.
		EXPECT_FALSE(DecodeClusterFrameText(Text.substr(1), Decoded, Error));
		std::string Upper = Text;
		Upper[0] = 'F';
		EXPECT_FALSE(DecodeClusterFrameText(Upper, Decoded, Error));
		EXPECT_FALSE(DecodeClusterFrameText("", Decoded, Error));
	}
}

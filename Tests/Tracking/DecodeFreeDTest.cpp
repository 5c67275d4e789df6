/*
 * Checks the FreeD decoder. A message is accepted only with at least 29 bytes, the right type byte
 * and a matching checksum. Its angles, 24-bit positions, zoom and focus then become an Unreal
 * pose. Lens settings map raw zoom through a linear range, a focal length scaled by 100 or 64, or
 * a raw-to-millimetre table, and map raw focus through scaled or linear units; focal length and
 * field of view are clamped. Rejected input leaves the pose untouched, and a lens table is either
 * parsed from text or refused with a reason.
 */
#include "Core/Tracking/OrvixLinkReceiver.h"
#include "Host/Tracking/TrackingDatagrams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

namespace Orvix
{
	namespace
	{
		// Copies the encoder's fixed array into a vector so that cases can shorten, lengthen or
		// edit bytes.
		std::vector<uint8_t> Encode(const Host::FFreeDMessage& Message)
		{
			const auto Bytes = Host::EncodeFreeD(Message);
			return std::vector<uint8_t>(Bytes.begin(), Bytes.end());
		}

		// Fills the pose with distinctive non-default values, so any write by a failing decode
		// would show.
		FOrvixCameraPose Sentinel()
		{
			FOrvixCameraPose Pose;
			Pose.Location = FVector(7.0, 8.0, 9.0);
			Pose.CameraId = 77;
			Pose.bNative = true;
			Pose.ReceivedTime = 5.0;
			return Pose;
		}

		// Compares every field the decoder could write, plus the receive time.
		bool SamePose(const FOrvixCameraPose& A, const FOrvixCameraPose& B)
		{
			return A.Location == B.Location && A.Rotation == B.Rotation && A.FieldOfView == B.FieldOfView &&
				A.AspectRatio == B.AspectRatio && A.FocusDistance == B.FocusDistance && A.CameraId == B.CameraId &&
				A.bNative == B.bNative && A.ReceivedTime == B.ReceivedTime;
		}
	}

	TEST(FOrvixLinkReceiverDecodeFreeDTest, RejectsMalformedMessagesAndLeavesThePoseAlone)
	{
		struct FCase
		{
			const char* Name;
			std::vector<uint8_t> Bytes;
			const char* Reason;
		};
		std::vector<uint8_t> ChecksumOffByOne = Encode({});
		// Byte 28 is the checksum, the last of the 29 bytes.
		ChecksumOffByOne[28] = uint8_t(ChecksumOffByOne[28] + 1);
		std::vector<uint8_t> WrongType = Encode({});
		// Byte 0 is the message type.
		WrongType[0] = 0xD2;
		WrongType[28] = uint8_t(WrongType[28] - 1); // checksum still right for the changed byte
		std::vector<uint8_t> OneByteShort = Encode({});
		OneByteShort.pop_back();
		const FCase Cases[] = {
			{"ChecksumOffByOne", ChecksumOffByOne, "checksum"},
			{"WrongMessageType", WrongType, "magic"},
			{"TwentyEightBytes", OneByteShort, "length"},
			{"Empty", {}, "length"},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			FOrvixCameraPose Pose = Sentinel();
			EXPECT_FALSE(FOrvixLinkReceiver::DecodeFreeD(Case.Bytes.data(), int32_t(Case.Bytes.size()), Pose));
			EXPECT_TRUE(SamePose(Pose, Sentinel()));
			const char* Reason = nullptr;
			// The free function with a default lens gives the same verdict and also names the
			// check that failed.
			EXPECT_FALSE(DecodeFreeD(Case.Bytes.data(), int32_t(Case.Bytes.size()), FOrvixFreeDLens(), Pose, &Reason));
			EXPECT_STREQ(Reason, Case.Reason);
		}
	}

	TEST(FOrvixLinkReceiverDecodeFreeDTest, AcceptsALongerDatagramReadingOnlyItsFirst29Bytes)
	{
		Host::FFreeDMessage Message;
		Message.CameraId = 3;
		Message.X = 6400;
		std::vector<uint8_t> Bytes = Encode(Message);
		// Padding to 40 bytes is accepted, because only the first 29 bytes are read.
		Bytes.resize(40, 0xAB);
		FOrvixCameraPose Pose = Sentinel();
		ASSERT_TRUE(FOrvixLinkReceiver::DecodeFreeD(Bytes.data(), int32_t(Bytes.size()), Pose));
		EXPECT_EQ(Pose.CameraId, 3);
		// 6400 sixty-fourths of a millimetre are 100 mm, which is 10 cm.
		EXPECT_EQ(Pose.Location.X, 10.0);
		// A FreeD pose is marked as not native, even over a sentinel that was.
		EXPECT_FALSE(Pose.bNative);
		EXPECT_EQ(Pose.ReceivedTime, 5.0) << "the decoder leaves the receive time alone";
	}

	TEST(FOrvixLinkReceiverDecodeFreeDTest, DecodesAnglesPositionsAndLens)
	{
		struct FCase
		{
			const char* Name;
			Host::FFreeDMessage Message;
			FVector Location;
			FRotator Rotation;
			float FieldOfView;
		};
		// Angles use 32768 raw units per degree. Pan 0 looks along -Y and pan 90 along +X, so yaw
		// is pan minus 90; tilt gives pitch and roll passes through. Zoom 0 gives 18 mm and 90
		// degrees, and zoom 65535 gives 120 mm, or 2·atan(18/120) ≈ 17.06 degrees. Raw zoom beyond
		// 65535 clamps to that value.
		const FCase Cases[] = {
			{"PanZeroLooksAlongMinusY", {}, FVector(0, 0, 0), FRotator(0, -90, 0), 90.0f},
			{"Pan90LooksAlongX", {.Pan = 90 * 32768}, FVector(0, 0, 0), FRotator(0, 0, 0), 90.0f},
			{"TiltUp30", {.Tilt = 30 * 32768}, FVector(0, 0, 0), FRotator(30, -90, 0), 90.0f},
			{"RollIsTakenUnchanged", {.Roll = -45 * 32768}, FVector(0, 0, 0), FRotator(0, -90, -45), 90.0f},
			{"XHundredMillimetres", {.X = 6400}, FVector(10, 0, 0), FRotator(0, -90, 0), 90.0f},
			{"YIsFlipped", {.Y = 6400}, FVector(0, -10, 0), FRotator(0, -90, 0), 90.0f},
			{"NegativeTwentyFourBit", {.X = -6400, .Z = -64}, FVector(-10, 0, -0.1), FRotator(0, -90, 0), 90.0f},
			{"FullZoom", {.Zoom = 65535}, FVector(0, 0, 0), FRotator(0, -90, 0), 17.0615311f},
			{"ZoomBeyondFullScaleIsClamped", {.Zoom = 0xFFFFFF}, FVector(0, 0, 0), FRotator(0, -90, 0), 17.0615311f},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			const std::vector<uint8_t> Bytes = Encode(Case.Message);
			FOrvixCameraPose Pose;
			ASSERT_TRUE(FOrvixLinkReceiver::DecodeFreeD(Bytes.data(), int32_t(Bytes.size()), Pose));
			EXPECT_TRUE(Pose.Location.Equals(Case.Location, 1e-12));
			EXPECT_TRUE(Pose.Rotation.Equals(Case.Rotation, 1e-9))
				<< Pose.Rotation.Pitch << " " << Pose.Rotation.Yaw << " " << Pose.Rotation.Roll;
			EXPECT_NEAR(Pose.FieldOfView, Case.FieldOfView, 1e-4f);
			// Every FreeD pose gets the same fixed aspect ratio, compared bit for bit. The default
			// lens gives no focus distance.
			EXPECT_EQ(std::bit_cast<uint32_t>(Pose.AspectRatio), 0x3FE38E39u);
			EXPECT_EQ(Pose.FocusDistance, 0.0f);
		}
	}

	TEST(FOrvixLinkReceiverDecodeFreeDTest, LensRunsInFloatWithTheFloatDegreeFactor)
	{
		Host::FFreeDMessage Message;
		Message.Zoom = 12345;
		const std::vector<uint8_t> Bytes = Encode(Message);
		FOrvixCameraPose Pose;
		ASSERT_TRUE(FOrvixLinkReceiver::DecodeFreeD(Bytes.data(), int32_t(Bytes.size()), Pose));

		// The default lens maps normalised zoom z to z·102 + 18 mm, and the field of view is
		// 2·atan(18 / focal length), all computed in float.
		const float Zoom = float(12345) / 65535.0f;
		// The last factor is a float bit pattern used where the double version below uses its
		// degree factor, so the product matches the decoder's float arithmetic exactly.
		const float Expected = 2.0f * std::atan(18.0f / (Zoom * 102.0f + 18.0f)) * std::bit_cast<float>(0x42652EE0u);
		EXPECT_EQ(std::bit_cast<uint32_t>(Pose.FieldOfView), std::bit_cast<uint32_t>(Expected));
		// The same formula in double rounds to another float: the test tells the two apart.
		const double InDouble = 2.0 * std::atan(18.0 / (12345.0 / 65535.0 * 102.0 + 18.0)) * 57.29577951308232;
		EXPECT_NE(std::bit_cast<uint32_t>(Pose.FieldOfView), std::bit_cast<uint32_t>(float(InDouble)));
	}

	TEST(FOrvixLinkReceiverDecodeFreeDTest, FreeDRollReplacesTheComputedRollAndPositionKeepsItsOrder)
	{
		// X raw 1 is 1/64 mm: 0.015625 / 1000 * 100 in that order.
		Host::FFreeDMessage Message;
		Message.X = 1;
		Message.Y = 3;
		Message.Roll = 1;
		const std::vector<uint8_t> Bytes = Encode(Message);
		FOrvixCameraPose Pose;
		ASSERT_TRUE(FOrvixLinkReceiver::DecodeFreeD(Bytes.data(), int32_t(Bytes.size()), Pose));
		EXPECT_EQ(Pose.Location.X, 1.0 * 0.015625 / 1000.0 * 100.0);
		// Y is negated after the conversion to millimetres and before the conversion to
		// centimetres.
		EXPECT_EQ(Pose.Location.Y, -(3.0 * 0.015625 / 1000.0) * 100.0);
		// Raw roll 1 is 1/32768 degree, taken as sent instead of derived from pan and tilt.
		EXPECT_EQ(Pose.Rotation.Roll, 0.000030517578125);
	}

	TEST(FOrvixLinkReceiverDecodeFreeDTest, DefaultLensIsTheFixedMappingBitForBit)
	{
		// Steps of 97 sample the raw range from 0 to 65475 without decoding all 65536 values.
		for (uint32_t Zoom = 0; Zoom <= 0x10000; Zoom += 97)
		{
			Host::FFreeDMessage Message;
			Message.Zoom = Zoom;
			const std::vector<uint8_t> Bytes = Encode(Message);
			FOrvixCameraPose Pose;
			ASSERT_TRUE(DecodeFreeD(Bytes.data(), int32_t(Bytes.size()), FOrvixFreeDLens(), Pose));
			// Normalised zoom is clamped to 0..1 before the lens formula is applied.
			float Fixed = float(Zoom) / 65535.0f;
			Fixed = std::min(Fixed, 1.0f);
			Fixed = std::max(Fixed, 0.0f);
			const float Expected = 2.0f * std::atan(18.0f / (Fixed * 102.0f + 18.0f)) * std::bit_cast<float>(0x42652EE0u);
			ASSERT_EQ(std::bit_cast<uint32_t>(Pose.FieldOfView), std::bit_cast<uint32_t>(Expected)) << Zoom;
		}
	}

	TEST(FOrvixLinkReceiverDecodeFreeDTest, LensSettingsMapZoomAndFocus)
	{
		// Converts a focal length in mm to a field of view in degrees, 2·atan(18/f), for
		// comparison with the decoded pose.
		const auto FovOf = [](double FocalLength) { return float(2.0 * std::atan(18.0 / FocalLength) * 57.29577951308232); };
		// Raw zoom 0x555..0xFFF maps linearly onto 4..80 mm. The midpoint, raw 2730, gives 42 mm,
		// and raw 0 clamps to 4 mm.
		FOrvixFreeDLens PanasonicPtz;
		PanasonicPtz.ZoomMin = 0x555;
		PanasonicPtz.ZoomMax = 0xFFF;
		PanasonicPtz.FocalMin = 4.0f;
		PanasonicPtz.FocalMax = 80.0f;
		FOrvixFreeDLens Times100;
		// Raw zoom is focal length times 100, so 5000 gives 50 mm. Raw focus is millimetres times
		// 10, so 25000 gives 2500 mm, which is 250 cm.
		Times100.ZoomUnits = EOrvixFreeDZoomUnits::FocalLengthTimes100;
		Times100.FocusUnits = EOrvixFreeDFocusUnits::MillimetresTimes10;
		FOrvixFreeDLens Times64;
		// Raw zoom is focal length times 64, so 3200 gives 50 mm.
		Times64.ZoomUnits = EOrvixFreeDZoomUnits::FocalLengthTimes64;
		FOrvixFreeDLens Table;
		// Raw 3000 lies halfway between 2000:40 and 4000:100, giving 70 mm. Below the first point
		// and above the last one, the end values hold.
		Table.Table = {{1000.0, 20.0f}, {2000.0, 40.0f}, {4000.0, 100.0f}};
		Table.ZoomUnits = EOrvixFreeDZoomUnits::FocalLengthTimes100; // the table wins
		FOrvixFreeDLens FocusLinear;
		// Raw focus 100..300 maps linearly onto 50..450: raw 200 gives 250, and raw 900 clamps to
		// 450. Zoom keeps the default mapping, so raw 0 gives 18 mm.
		FocusLinear.FocusUnits = EOrvixFreeDFocusUnits::Linear;
		FocusLinear.FocusMin = 100;
		FocusLinear.FocusMax = 300;
		FocusLinear.FocusNear = 50.0f;
		FocusLinear.FocusFar = 450.0f;

		const struct
		{
			const char* Name;
			const FOrvixFreeDLens& Lens;
			uint32_t Zoom;
			uint32_t Focus;
			double FocalLength;
			float FocusDistance;
		} Cases[] = {
			{"PtzWide", PanasonicPtz, 0x555, 0, 4.0, 0.0f},
			{"PtzTele", PanasonicPtz, 0xFFF, 0, 80.0, 0.0f},
			{"PtzMiddle", PanasonicPtz, (0x555 + 0xFFF) / 2, 0, 42.0, 0.0f},
			{"PtzBelowRangeClamps", PanasonicPtz, 0, 0, 4.0, 0.0f},
			{"Times100", Times100, 5000, 25000, 50.0, 250.0f},
			{"Times64", Times64, 3200, 9999, 50.0, 0.0f},
			{"TableBetweenPoints", Table, 3000, 0, 70.0, 0.0f},
			{"TableBelowClamps", Table, 10, 0, 20.0, 0.0f},
			{"TableAboveClamps", Table, 90000, 0, 100.0, 0.0f},
			{"FocusLinearMiddle", FocusLinear, 0, 200, 18.0, 250.0f},
			{"FocusLinearBeyondClamps", FocusLinear, 0, 900, 18.0, 450.0f},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			Host::FFreeDMessage Message;
			Message.Zoom = Case.Zoom;
			Message.Focus = Case.Focus;
			const std::vector<uint8_t> Bytes = Encode(Message);
			FOrvixCameraPose Pose;
			ASSERT_TRUE(DecodeFreeD(Bytes.data(), int32_t(Bytes.size()), Case.Lens, Pose));
			EXPECT_NEAR(Pose.FieldOfView, FovOf(Case.FocalLength), 1e-3f);
			EXPECT_NEAR(Pose.FocusDistance, Case.FocusDistance, 1e-3f);
		}
	}

	TEST(FOrvixLinkReceiverDecodeFreeDTest, NoLensGivesAFocalLengthAtOrBelowZero)
	{
		std::vector<FOrvixFreeDLensPoint> FarApart;
		std::string Error;
		// The first point's focal length is near the top of the double range. Interpolating next
		// to it must neither swamp the small values nor overflow: raw 2 gives exactly 3, raw 3
		// gives 6.5, and raw 1 clamps to MaxFocalLengthMm.
		ASSERT_TRUE(ParseFreeDLensTable("1:1.8446744073709551600e19, 2:3, 4:10", FarApart, Error)) << Error;
		FOrvixFreeDLens FarApartTable;
		FarApartTable.Table = FarApart;
		FOrvixFreeDLens Times100;
		// Raw zero in either focal-length unit means 0 mm, which is raised to MinFocalLengthMm.
		// Raw 1000 in hundredths is 10 mm.
		Times100.ZoomUnits = EOrvixFreeDZoomUnits::FocalLengthTimes100;
		FOrvixFreeDLens Times64;
		Times64.ZoomUnits = EOrvixFreeDZoomUnits::FocalLengthTimes64;
		// A linear range reaching 3e38 mm puts full zoom far beyond the narrowest field, so it
		// clamps.
		FOrvixFreeDLens Huge;
		Huge.FocalMin = 1.0f;
		Huge.FocalMax = 3.0e38f;
		const struct
		{
			const char* Name;
			const FOrvixFreeDLens& Lens;
			uint32_t Zoom;
			float FocalLength;
		} Cases[] = {
			{"TablePointsFarApartDoNotCancel", FarApartTable, 2, 3.0f},
			{"TableBetweenFarApartPoints", FarApartTable, 3, 6.5f},
			{"TableBeyondTheNarrowestField", FarApartTable, 1, MaxFocalLengthMm},
			{"Times100RawZero", Times100, 0, MinFocalLengthMm},
			{"Times64RawZero", Times64, 0, MinFocalLengthMm},
			{"Times100Wide", Times100, 1000, 10.0f},
			{"LinearBeyondTheNarrowestField", Huge, 65535, MaxFocalLengthMm},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			// GetFocalLength applies the clamps on its own, not only inside the decoder.
			EXPECT_FLOAT_EQ(Case.Lens.GetFocalLength(Case.Zoom), Case.FocalLength);
			Host::FFreeDMessage Message;
			Message.Zoom = Case.Zoom;
			const std::vector<uint8_t> Bytes = Encode(Message);
			FOrvixCameraPose Pose;
			ASSERT_TRUE(DecodeFreeD(Bytes.data(), int32_t(Bytes.size()), Case.Lens, Pose));
			// Whatever the lens, the field of view stays within 1 to 170 degrees.
			EXPECT_GE(Pose.FieldOfView, 1.0f - 1e-3f);
			EXPECT_LE(Pose.FieldOfView, 170.0f + 1e-3f);
		}
	}

	TEST(FOrvixLinkReceiverDecodeFreeDTest, LensTableTextIsReadOrRefusedWithTheReason)
	{
		// Spaces around numbers and commas are allowed. A table needs at least two points, each
		// written raw:mm with a focal length above 0 and a raw value strictly above the previous
		// one. An empty entry between commas is refused, and the error quotes the offending entry.
		const struct
		{
			const char* Text;
			const char* Error; // empty: accepted
		} Cases[] = {
			{"0:18, 65535:120", ""},
			{" 1365 : 4.5 ,4095:80 , 8000:100 ", ""},
			{"0:18", "a lens table needs at least two raw:mm points"},
			{"", "a lens table needs at least two raw:mm points"},
			{"0:18, 100", "'100' is not raw:mm"},
			{"0:18, 100:abc", "'100:abc' is not raw:mm"},
			{"0:18, 100:0", "'100:0': the focal length must be above 0 mm"},
			{"100:18, 100:20", "'100:20': raw values must rise from point to point"},
			{"0:18,, 100:20", "'' is not raw:mm"},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Text);
			// Starts with one placeholder point, so a refused parse can be seen to leave the
			// output alone.
			std::vector<FOrvixFreeDLensPoint> Points = {{7.0, 7.0f}};
			std::string Error;
			const bool bRead = ParseFreeDLensTable(Case.Text, Points, Error);
			EXPECT_EQ(bRead, std::string(Case.Error).empty());
			EXPECT_EQ(Error, Case.Error);
			if (!bRead)
			{
				EXPECT_EQ(Points.size(), 1u) << "untouched on failure";
			}
		}
	}
}

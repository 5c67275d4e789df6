/*
 * Checks the native talent datagram decoder. A 64-byte datagram with the talent magic and version
 * gives a base location, width vector and height vector in Unreal centimetres, with Y negated.
 * Visibility needs the datagram's bit and both vectors longer than 1 mm. Talent number 0 is
 * decoded but refused, and malformed input is refused with a reason while the pose is left as it
 * was.
 */
#include "Core/Tracking/OrvixLinkReceiver.h"
#include "Host/Tracking/TrackingDatagrams.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace Orvix
{
	namespace
	{
		// Copies the fixed array into a vector so that lengths and bytes can be edited.
		std::vector<uint8_t> Encode(const Host::FOrvixTalentDatagram& Datagram)
		{
			const auto Bytes = Host::EncodeOrvixTalent(Datagram);
			return std::vector<uint8_t>(Bytes.begin(), Bytes.end());
		}

		// Builds a default datagram and lets a captureless lambda change it.
		Host::FOrvixTalentDatagram With(void (*Change)(Host::FOrvixTalentDatagram&))
		{
			Host::FOrvixTalentDatagram Datagram;
			Change(Datagram);
			return Datagram;
		}
	}

	TEST(FOrvixLinkReceiverDecodeTalentTest, ConvertsToUnrealCentimetres)
	{
		Host::FOrvixTalentDatagram Datagram;
		Datagram.TalentId = 2;
		Datagram.Base[0] = 1.5;
		Datagram.Base[1] = 2.0;
		Datagram.Base[2] = 0.25;
		// The width keeps its default 1 m in X and gains 0.5 m in Y, which becomes -50 cm.
		Datagram.Width[1] = 0.5f;
		Datagram.Height[2] = 2.0f;
		const std::vector<uint8_t> Bytes = Encode(Datagram);
		FOrvixTalentPose Pose;
		Pose.ReceivedTime = 3.0;
		ASSERT_TRUE(FOrvixLinkReceiver::DecodeTalent(Bytes.data(), int32_t(Bytes.size()), Pose));
		// (1.5, 2, 0.25) m becomes (150, -200, 25) cm.
		EXPECT_EQ(Pose.Location, FVector(150.0, -200.0, 25.0));
		EXPECT_EQ(Pose.WidthVector, FVector(100.0, -50.0, 0.0));
		EXPECT_EQ(Pose.HeightVector, FVector(0.0, 0.0, 200.0));
		EXPECT_EQ(Pose.TalentId, 2);
		EXPECT_TRUE(Pose.bVisible);
		EXPECT_EQ(Pose.ReceivedTime, 3.0);
	}

	TEST(FOrvixLinkReceiverDecodeTalentTest, VisibleNeedsTheBitAndBothVectorsLongerThanAMillimetre)
	{
		struct FCase
		{
			const char* Name;
			Host::FOrvixTalentDatagram Datagram;
			bool bVisible;
		};
		// Lengths are in metres: 0.0005 is half a millimetre and 0.0011 is just over one.
		const FCase Cases[] = {
			{"BitSetVectorsLong", {}, true},
			{"BitClear", With([](auto& D) { D.bVisible = false; }), false},
			{"WidthHalfAMillimetre", With([](auto& D) { D.Width[0] = 0.0005f; }), false},
			{"HeightHalfAMillimetre", With([](auto& D) { D.Height[2] = 0.0005f; }), false},
			{"WidthJustOverAMillimetre", With([](auto& D) { D.Width[0] = 0.0011f; }), true},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			const std::vector<uint8_t> Bytes = Encode(Case.Datagram);
			FOrvixTalentPose Pose;
			ASSERT_TRUE(FOrvixLinkReceiver::DecodeTalent(Bytes.data(), int32_t(Bytes.size()), Pose));
			EXPECT_EQ(Pose.bVisible, Case.bVisible);
		}
	}

	TEST(FOrvixLinkReceiverDecodeTalentTest, TalentNumberZeroFillsTheRecordButIsRefused)
	{
		const std::vector<uint8_t> Bytes = Encode(With([](auto& D) {
			D.TalentId = 0;
			D.Base[0] = 1.0;
		}));
		FOrvixTalentPose Pose;
		// The fields are written before the number is checked, so the pose holds the decoded
		// values even though the call returns false.
		EXPECT_FALSE(FOrvixLinkReceiver::DecodeTalent(Bytes.data(), int32_t(Bytes.size()), Pose));
		EXPECT_EQ(Pose.Location.X, 100.0);
		EXPECT_TRUE(Pose.bVisible);
	}

	TEST(FOrvixLinkReceiverDecodeTalentTest, RejectsMalformedDatagramsAndLeavesThePoseAlone)
	{
		constexpr float NaNf = std::numeric_limits<float>::quiet_NaN();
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
		std::vector<uint8_t> CameraMagic = Encode({});
		// Setting byte 3 to 'C' gives the camera magic.
		CameraMagic[3] = 'C';
		// -1e307 m is finite on the wire but overflows to infinity in centimetres.
		const FCase Cases[] = {
			{"SixtyThreeBytes", Short, "length"},
			{"SixtyFiveBytes", Long, "length"},
			{"CameraMagic", CameraMagic, "magic"},
			{"VersionZero", Encode(With([](auto& D) { D.Version = 0; })), "version"},
			{"BaseNaN", Encode(With([](auto& D) { D.Base[2] = std::numeric_limits<double>::quiet_NaN(); })), "non-finite value"},
			{"WidthInfinite", Encode(With([](auto& D) { D.Width[1] = std::numeric_limits<float>::infinity(); })), "non-finite value"},
			{"BaseHugeButFinite", Encode(With([](auto& D) { D.Base[1] = -1e307; })), "non-finite value"},
			{"HeightNaN", Encode(With([](auto& D) { D.Height[0] = NaNf; })), "non-finite value"},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			FOrvixTalentPose Pose;
			Pose.TalentId = 42;
			Pose.bVisible = true;
			const char* Reason = nullptr;
			EXPECT_FALSE(DecodeTalent(Case.Bytes.data(), int32_t(Case.Bytes.size()), Pose, &Reason));
			EXPECT_STREQ(Reason, Case.Reason);
			EXPECT_EQ(Pose.TalentId, 42);
			EXPECT_TRUE(Pose.bVisible);
			// The default pose's width of (100, 0, 0) surviving shows that the decoder wrote
			// nothing.
			EXPECT_EQ(Pose.WidthVector, FVector(100.0, 0.0, 0.0));
		}
	}
}

/*
 * Feeds lines of hex datagrams to RunDecode through string streams and checks the JSON it prints,
 * one object per decoded line. Decode runs the command with no options, parses each printed line
 * as JSON, and keeps the exit code and the error text. The datagrams come from the host's own
 * encoders, so each test starts from bytes the receiver accepts and changes one field or byte to
 * reach a given refusal. The tests cover comments, blank lines and spaced hex, each datagram kind,
 * the reason for each refusing check, the key order of a record, and malformed hex that is
 * reported while the other lines are still decoded.
 */
#include "Cli/DecodeCommand.h"

#include "Cli/HexDatagram.h"
#include "Host/Tracking/TrackingDatagrams.h"

#include <gtest/gtest.h>
#include <array>
#include <limits>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace Orvix::Cli
{
	namespace
	{
		template <size_t Size>
		std::string Hex(const std::array<uint8_t, Size>& Bytes)
		{
			// The hex text of an encoded datagram, for use as an input line.
			return ToHex(Bytes.data(), Size);
		}

		struct FDecodeRun
		{
			int ExitCode = 0;
			std::vector<nlohmann::json> Lines;
			std::string Errors;
		};

		FDecodeRun Decode(const std::string& Input)
		{
			std::istringstream In(Input);
			std::ostringstream Out;
			std::ostringstream Err;
			FDecodeRun Run;
			Run.ExitCode = RunDecode({}, In, Out, Err);
			std::istringstream Printed(Out.str());
			for (std::string Line; std::getline(Printed, Line);)
			{
				// A printed line that is not JSON makes parse throw, which fails the test.
				Run.Lines.push_back(nlohmann::json::parse(Line));
			}
			Run.Errors = Err.str();
			return Run;
		}
	}

	TEST(DecodeCommandTest, PrintsOneLinePerDatagramOfEachKind)
	{
		Host::FOrvixCameraDatagram Camera;
		Camera.CameraId = 7;
		Camera.Position[0] = 1.2345678901234567;
		Camera.Focus = 2.5f;
		Host::FFreeDMessage FreeD;
		FreeD.CameraId = 2;
		FreeD.Y = 6400;
		Host::FOrvixTalentDatagram Talent;
		Talent.TalentId = 2;
		Talent.Base[1] = 0.5;
		Host::FOrvixTalentDatagram TalentZero;
		TalentZero.TalentId = 0;
		const std::string HexCamera = Hex(Host::EncodeOrvixCamera(Camera));
		// The input holds a comment line, an empty line, a camera datagram split by a space and
		// followed by a comment, a FreeD, two talent datagrams, a three-byte line and a line of
		// spaces. Five records must come out, so comment and blank lines print nothing.
		const std::string Input = "# a capture\n\n" + HexCamera.substr(0, 10) + " " + HexCamera.substr(10) + "  # native\n" +
			Hex(Host::EncodeFreeD(FreeD)) + "\n" + Hex(Host::EncodeOrvixTalent(Talent)) + "\n" + Hex(Host::EncodeOrvixTalent(TalentZero)) +
			"\n" + "d1 00 01\n   \n";

		const FDecodeRun Run = Decode(Input);
		EXPECT_EQ(Run.ExitCode, 0);
		EXPECT_EQ(Run.Errors, "");
		ASSERT_EQ(Run.Lines.size(), 5u);

		const nlohmann::json& Native = Run.Lines[0];
		EXPECT_EQ(Native["kind"], "camera");
		EXPECT_EQ(Native["accepted"], true);
		EXPECT_EQ(Native["camera_id"], 7);
		EXPECT_EQ(Native["native"], true);
		// A position of 1.2345678901234567 must come out multiplied by 100 with every digit kept,
		// and a focus of 2.5 as 250.
		EXPECT_EQ(Native["location"][0].get<double>(), 1.2345678901234567 * 100.0) << "numbers keep full precision";
		EXPECT_EQ(Native["focus"].get<double>(), 250.0);
		// The aspect was never set; it prints as the float 16/9 widened to double.
		EXPECT_EQ(Native["aspect"].get<double>(), double(16.0f / 9.0f));
		EXPECT_EQ(Native["rotation"].size(), 3u);
		EXPECT_TRUE(Native.contains("fov"));

		EXPECT_EQ(Run.Lines[1]["native"], false);
		EXPECT_EQ(Run.Lines[1]["camera_id"], 2);
		// A FreeD Y of 6400 prints as -10 in the second location component.
		EXPECT_EQ(Run.Lines[1]["location"][1].get<double>(), -10.0);

		const nlohmann::json& Card = Run.Lines[2];
		EXPECT_EQ(Card["kind"], "talent");
		EXPECT_EQ(Card["accepted"], true);
		EXPECT_EQ(Card["talent_id"], 2);
		// A talent Base[1] of 0.5 prints as -50 in the Y of location, and the width prints as
		// [100, 0, 0] although no width was set.
		EXPECT_EQ(Card["location"], nlohmann::json::array({0.0, -50.0, 0.0}));
		EXPECT_EQ(Card["width"], nlohmann::json::array({100.0, 0.0, 0.0}));
		EXPECT_EQ(Card["visible"], true);

		EXPECT_EQ(Run.Lines[3]["kind"], "talent") << "talent number 0 prints the filled record";
		EXPECT_EQ(Run.Lines[3]["accepted"], false);
		EXPECT_EQ(Run.Lines[3]["talent_id"], 0);
		// A refused talent still prints its record, with the refusal reason added.
		EXPECT_EQ(Run.Lines[3]["reason"], "talent number 0");

		EXPECT_EQ(Run.Lines[4], nlohmann::json::parse(R"({"accepted":false,"reason":"length"})"));
	}

	TEST(DecodeCommandTest, SaysWhichCheckRefusedADatagram)
	{
		// BadChecksum flips the low bit of the last of the FreeD's 29 bytes. VersionTwo sets byte
		// 4 of the 64-byte native camera datagram to 2.
		std::array<uint8_t, 29> BadChecksum = Host::EncodeFreeD({});
		BadChecksum[28] ^= 1;
		std::array<uint8_t, 64> VersionTwo = Host::EncodeOrvixCamera({});
		VersionTwo[4] = 2;
		Host::FOrvixCameraDatagram Narrow;
		Narrow.VerticalFov = 0.4f;
		Host::FOrvixCameraDatagram Squashed;
		Squashed.Aspect = 12.0f;
		Host::FOrvixCameraDatagram Huge;
		Huge.Position[2] = 1e307;
		Host::FOrvixTalentDatagram NotANumber;
		NotANumber.Width[0] = std::numeric_limits<float>::quiet_NaN();
		// NativeLength keeps 126 hex digits, which is 63 of the camera's 64 bytes. Magic is 58
		// zeros, 29 bytes or the length of a FreeD, so it passes the length check and fails on
		// magic. A Z of 1e307 is finite, but the times-100 conversion gives 1e309, which is beyond
		// the largest double.
		const struct
		{
			const char* Name;
			std::string Hex;
			const char* Reason;
		} Cases[] = {
			{"Length", "d1 00 01", "length"},
			{"NativeLength", Hex(Host::EncodeOrvixCamera({})).substr(0, 126), "length"},
			{"Magic", std::string(58, '0'), "magic"},
			{"Checksum", Hex(BadChecksum), "checksum"},
			{"Version", Hex(VersionTwo), "version"},
			{"FieldOfView", Hex(Host::EncodeOrvixCamera(Narrow)), "field of view out of range"},
			{"Aspect", Hex(Host::EncodeOrvixCamera(Squashed)), "aspect out of range"},
			{"HugeAfterConversion", Hex(Host::EncodeOrvixCamera(Huge)), "non-finite value"},
			{"TalentNaN", Hex(Host::EncodeOrvixTalent(NotANumber)), "non-finite value"},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			const FDecodeRun Run = Decode(Case.Hex + "\n");
			ASSERT_EQ(Run.Lines.size(), 1u) << Run.Errors;
			EXPECT_EQ(Run.Lines[0]["accepted"], false);
			EXPECT_EQ(Run.Lines[0]["reason"], Case.Reason);
		}
	}

	TEST(DecodeCommandTest, KeepsTheFieldOrderOfTheRecords)
	{
		const std::string Input = Hex(Host::EncodeFreeD({})) + "\n";
		std::istringstream In(Input);
		std::ostringstream Out;
		std::ostringstream Err;
		ASSERT_EQ(RunDecode({}, In, Out, Err), 0);
		// Calling rfind at position 0 checks that the output starts with this text, so the keys
		// must come in this order. A FreeD built from default fields prints camera id 1.
		EXPECT_EQ(Out.str().rfind(R"({"kind":"camera","accepted":true,"camera_id":1,"native":false,"location":[)", 0), 0u) << Out.str();
	}

	TEST(DecodeCommandTest, MalformedHexNamesTheLineAndTheRestIsStillDecoded)
	{
		const std::string Good = Hex(Host::EncodeFreeD({}));
		const FDecodeRun Run = Decode(Good + "\n" + "d1 0g\n" + "abc\n" + Good + "\n");
		EXPECT_NE(Run.ExitCode, 0);
		EXPECT_EQ(Run.Lines.size(), 2u);
		EXPECT_NE(Run.Errors.find("line 2: malformed hex: 'g' at column 5"), std::string::npos) << Run.Errors;
		EXPECT_NE(Run.Errors.find("line 3: malformed hex: odd number"), std::string::npos) << Run.Errors;
	}
}

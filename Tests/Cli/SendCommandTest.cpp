/*
 * Tests the send subcommand end to end over loopback UDP: each test runs RunCommandLine in process
 * and reads what arrived through an FOrvixLinkReceiver polled on a free port. The fixture's Send
 * helper puts the destination and rate in front of the test's own options, then advances the frame
 * counter and polls, so the datagrams just sent are counted. Out and Err build up across Send
 * calls within a test, so later checks either search the text or clear the stream first. Refusal
 * tests call RunCommandLine directly with their own streams.
 */
#include "Cli/Subcommand.h"

#include "Core/Platform/ManualTime.h"
#include "Core/Tracking/OrvixLinkReceiver.h"
#include "Support/FreeUdpPort.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Orvix::Cli
{
	namespace
	{
		class FSendCommandTest : public testing::Test
		{
		protected:
			// The port must be nonzero and the first poll free of errors, since every packet count
			// below is read from this receiver on this port.
			void SetUp() override
			{
				Port = Testing::FindFreeUdpPort();
				ASSERT_NE(Port, 0);
				Receiver.Poll(Port);
				ASSERT_EQ(Receiver.GetError(), "");
			}

			// Options is taken by value and fully built before any pointer is taken. Args holds
			// c_str pointers into its strings, which stay valid only while the vector is
			// unchanged. The prefix adds "send", the loopback destination and --rate 1000, so a
			// test names only what it checks.
			int Send(std::vector<std::string> Options)
			{
				Options.insert(Options.begin(), {"send", "--to", "127.0.0.1:" + std::to_string(Port), "--rate", "1000"});
				std::vector<const char*> Args;
				for (const std::string& Option : Options)
				{
					Args.push_back(Option.c_str());
				}
				const int ExitCode = RunCommandLine(Args, Out, Err);
				// The frame is advanced before polling, so this send's datagrams are read as a new
				// frame before the exit code is returned.
				Frames.Advance();
				Receiver.Poll(Port);
				return ExitCode;
			}

			FManualClock Clock;
			FManualFrameCounter Frames;
			FOrvixLinkReceiver Receiver;
			int32_t Port = 0;
			std::ostringstream Out;
			std::ostringstream Err;
		};
	}

	TEST_F(FSendCommandTest, NativeCameraArrivesAsSent)
	{
		ASSERT_EQ(
			Send({"--count", "3", "--camera", "4", "--position", "1,2,3", "--rotation", "10,20,30", "--fov", "50", "--focus", "2"}), 0)
			<< Err.str();
		EXPECT_EQ(Out.str(), "sent 3 datagrams to 127.0.0.1:" + std::to_string(Port) + "\n");
		EXPECT_EQ(Receiver.GetPacketCount(), 3);
		FOrvixCameraPose Pose;
		ASSERT_TRUE(Receiver.GetLatest(4, Pose));
		EXPECT_TRUE(Pose.bNative);
		// The position 1,2,3 arrives as 100,-200,300: each value is scaled by 100 and Y changes
		// sign. Focus 2 likewise arrives as 200.
		EXPECT_TRUE(Pose.Location.Equals(FVector(100, -200, 300), 1e-12));
		EXPECT_TRUE(Pose.Rotation.Equals(FRotator(10, 20, 30), 1e-4));
		EXPECT_NEAR(Pose.FieldOfView, 50.0f, 1e-3f);
		EXPECT_EQ(Pose.FocusDistance, 200.0f);
	}

	TEST_F(FSendCommandTest, FreeDOrbitArrivesLookingAtTheOrigin)
	{
		// With one datagram, an orbit of radius 4 at height 0 puts the camera at X 400, and yaw
		// 180 turns it back toward the origin.
		ASSERT_EQ(Send({"--count", "1", "--format", "freed", "--camera", "2", "--path", "orbit", "--radius", "4", "--height", "0"}), 0)
			<< Err.str();
		FOrvixCameraPose Pose;
		ASSERT_TRUE(Receiver.GetLatest(2, Pose));
		EXPECT_FALSE(Pose.bNative);
		EXPECT_TRUE(Pose.Location.Equals(FVector(400, 0, 0), 1e-3));
		EXPECT_TRUE(Pose.Rotation.Equals(FRotator(0, 180, 0), 1e-3));
	}

	TEST_F(FSendCommandTest, TalentAndRawDatagramsArrive)
	{
		ASSERT_EQ(Send({"--count", "1", "--talent", "3", "--at", "1,2,0", "--width-vector", "0.8,0,0", "--height-vector", "0,0,1.9",
					  "--visible", "0"}),
			0)
			<< Err.str();
		FOrvixTalentPose Talent;
		ASSERT_TRUE(Receiver.GetTalent(3, Talent));
		EXPECT_EQ(Talent.Location, FVector(100, -200, 0));
		EXPECT_FALSE(Talent.bVisible);
		// The talent datagram is not counted by GetPacketCount, which stays 0.
		EXPECT_EQ(Receiver.GetPacketCount(), 0);

		// A FreeD message with everything zero but camera 9: checksum 0x40 - 0xD1 - 9 = 0x66.
		ASSERT_EQ(Send({"--raw", "d1 09 " + std::string(26 * 2, '0') + " 66"}), 0) << Err.str();
		// The hex text spells 29 bytes: d1, 09, 26 zero bytes written as 52 digits, then 66.
		// Camera 9 showing up means the receiver accepted the checksum.
		FOrvixCameraPose Pose;
		ASSERT_TRUE(Receiver.GetLatest(9, Pose));
		// Out still holds the talent send's line, so the singular wording is searched for rather
		// than the whole text compared.
		EXPECT_NE(Out.str().find("sent 1 datagram to"), std::string::npos) << "raw sends once by default";
	}

	TEST_F(FSendCommandTest, BadOptionsAreRefusedWithAReason)
	{
		struct FCase
		{
			const char* Name;
			std::vector<std::string> Args;
		};
		// Each case starts from "send" without the fixture's port. Only a nonzero exit and a
		// nonempty Err are required.
		const FCase Cases[] = {
			{"PortOutOfRange", {"send", "--to", "127.0.0.1:70000", "--count", "1"}},
			{"NoPort", {"send", "--to", "127.0.0.1", "--count", "1"}},
			{"UnknownFormat", {"send", "--format", "d2", "--count", "1"}},
			{"TwoCoordinates", {"send", "--position", "1,2", "--count", "1"}},
			{"MalformedRaw", {"send", "--raw", "d1x"}},
			{"VisibleTwo", {"send", "--talent", "1", "--visible", "2"}},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			std::vector<const char*> Args;
			for (const std::string& Arg : Case.Args)
			{
				Args.push_back(Arg.c_str());
			}
			std::ostringstream CaseOut;
			std::ostringstream CaseErr;
			EXPECT_NE(RunCommandLine(Args, CaseOut, CaseErr), 0);
			EXPECT_FALSE(CaseErr.str().empty());
		}
	}

	TEST_F(FSendCommandTest, EveryNumberOptionRefusesValuesThatAreNotFinite)
	{
		const std::string To = "127.0.0.1:" + std::to_string(Port);
		// Each case must exit with exactly 2. 1e999 overflows a double when parsed, so it is as
		// infinite as inf; the latency and monitor subcommands are covered too.
		const std::vector<std::string> Cases[] = {
			{"send", "--to", To, "--format", "freed", "--position", "nan,0,0", "--count", "1"},
			{"send", "--to", To, "--format", "freed", "--rotation", "0,inf,0", "--count", "1"},
			{"send", "--to", To, "--format", "freed", "--fov", "nan", "--count", "1"},
			{"send", "--to", To, "--rate", "nan", "--count", "1"},
			{"send", "--to", To, "--seconds", "nan", "--count", "1"},
			{"send", "--to", To, "--focus", "1e999", "--count", "1"},
			{"send", "--to", To, "--talent", "1", "--at", "0,-inf,0", "--count", "1"},
			{"latency", "--to", To, "--source", "(X)", "--rate", "nan", "--timeout", "0.1"},
			{"latency", "--to", To, "--source", "(X)", "--hold", "nan", "--timeout", "0.1"},
			{"latency", "--to", To, "--source", "(X)", "--timeout", "nan"},
			{"latency", "--to", To, "--source", "(X)", "--views", "nan,0,0/0,0,0", "--timeout", "0.1"},
			{"monitor", "--port", std::to_string(Port), "--seconds", "nan", "--count", "1"},
		};
		for (const std::vector<std::string>& Case : Cases)
		{
			std::vector<const char*> Args;
			std::string Line;
			for (const std::string& Arg : Case)
			{
				Args.push_back(Arg.c_str());
				Line += Arg + " ";
			}
			SCOPED_TRACE(Line);
			std::ostringstream CaseOut;
			std::ostringstream CaseErr;
			EXPECT_EQ(RunCommandLine(Args, CaseOut, CaseErr), 2);
			EXPECT_FALSE(CaseErr.str().empty());
		}
		// One poll after all cases confirms that none of them reached the receiver, including
		// those aimed at the fixture's port.
		Frames.Advance();
		Receiver.Poll(Port);
		EXPECT_EQ(Receiver.GetPacketCount(), 0) << "nothing is sent";
	}

	TEST_F(FSendCommandTest, WhatTheReceiverWouldRefuseIsNotSent)
	{
		const struct
		{
			const char* Name;
			std::vector<std::string> Options;
			const char* Message;
		} Cases[] = {
			{"EmptyRaw", {"--raw", ""}, "--raw: no bytes"},
			{"VerticalFovUnderHalfADegree", {"--fov", "1", "--aspect", "2.39", "--count", "1"},
				"the receiver would refuse this pose (field of view out of range)"},
			{"HugePosition", {"--position", "1e307,0,0", "--count", "1"}, "the receiver would refuse this pose (non-finite value)"},
		};
		// Each option parses but makes a pose the receiver would reject. A horizontal 1 degree at
		// aspect 2.39 gives a vertical 2·atan(tan 0.5°/2.39), about 0.42 degrees. Position 1e307
		// scaled by 100 is 1e309, beyond the largest double.
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			// Err is shared by the fixture, so it is cleared for each case to tie each message to
			// its own send.
			Err.str("");
			EXPECT_EQ(Send(Case.Options), 2);
			EXPECT_NE(Err.str().find(Case.Message), std::string::npos) << Err.str();
			EXPECT_EQ(Receiver.GetPacketCount(), 0);
		}
	}

	TEST_F(FSendCommandTest, FreeDSaysWhatItCannotCarry)
	{
		// Send still exits 0, but it notes on Err every value that FreeD drops or changes.
		ASSERT_EQ(
			Send({"--format", "freed", "--count", "1", "--aspect", "2.39", "--focus", "3", "--fov", "120", "--position", "200,0,1"}), 0)
			<< Err.str();
		const std::string Notes = Err.str();
		for (const char* Expected : {"FreeD carries no aspect ratio: --aspect is not sent (the receiver uses 16:9)", "--focus is not sent",
				 "--fov 120 is sent as 90.00", "--position x 200 is sent as 131.072"})
		{
			EXPECT_NE(Notes.find(Expected), std::string::npos) << Notes;
		}
		// The receiver sees the clamped values: field of view 90, and X 131.072 scaled by 100 to
		// 13107.2.
		FOrvixCameraPose Pose;
		ASSERT_TRUE(Receiver.GetLatest(1, Pose));
		EXPECT_NEAR(Pose.FieldOfView, 90.0f, 1e-3f);
		EXPECT_NEAR(Pose.Location.X, 13107.2, 0.01);

		// A field of view that FreeD carries as given must produce no note at all.
		Err.str("");
		ASSERT_EQ(Send({"--format", "freed", "--count", "1", "--fov", "60"}), 0);
		EXPECT_EQ(Err.str(), "") << "nothing changed, nothing said";
	}
}

#include "Core/Platform/StringFormat.h"
#include "Host/ChildProcess.h"
#include "Support/FreeUdpPort.h"
#include "Support/NdiStandInApi.h"
#include "Support/NdiTestRuntime.h"
#include "Support/RunCommand.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace Orvix
{
	namespace
	{
		class FLatencyCommandTest : public ::testing::Test
		{
		protected:
			void SetUp() override { AnnouncementFolder = Testing::UseStandInRuntime(Testing::NdiTestRuntimeDir()); }
			void TearDown() override
			{
				std::error_code Ignored;
				std::filesystem::remove_all(AnnouncementFolder, Ignored);
			}

			std::string AnnouncementFolder;
		};
	}

	TEST_F(FLatencyCommandTest, BadOptionsAreUsageErrors)
	{
		const struct
		{
			const char* Name;
			std::vector<std::string> Args;
		} Cases[] = {
			{"NoSource", {"latency"}},
			{"EmptySource", {"latency", "--source", ""}},
			{"ToWithoutPort", {"latency", "--source", "(X)", "--to", "127.0.0.1"}},
			{"PortOutOfRange", {"latency", "--source", "(X)", "--to", "127.0.0.1:70000"}},
			{"OneView", {"latency", "--source", "(X)", "--views", "10,0,0"}},
			{"ViewWithTwoAngles", {"latency", "--source", "(X)", "--views", "10,0/-10,0,0"}},
			{"PositionWithFourValues", {"latency", "--source", "(X)", "--position", "1,2,3,4"}},
			{"PositionWithTwoValues", {"latency", "--source", "(X)", "--position", "1,2"}},
			{"FewerThanTwentySwitches", {"latency", "--source", "(X)", "--switches", "19"}},
			{"UnknownOption", {"latency", "--source", "(X)", "--bogus"}},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			// Every case, from a missing source to --switches 19 or an unknown option, must give
			// exit 2 and a message.
			const Testing::FCommandResult Result = Testing::RunOrvixLink(Case.Args);
			EXPECT_EQ(Result.Exit, 2) << Result.Err;
			EXPECT_FALSE(Result.Err.empty());
		}
	}

	TEST_F(FLatencyCommandTest, NoSourceSaysSoAndFails)
	{
		// A free port and a 0.5 s timeout end the wait quickly. Exit 1 marks this failure apart
		// from a usage error. Only the message up to its opening parenthesis is checked.
		const Testing::FCommandResult Result = Testing::RunOrvixLink(
			{"latency", "--to", Printf("127.0.0.1:%d", Testing::FindFreeUdpPort()), "--source", "(Nobody Sends This)", "--timeout", "0.5"});
		EXPECT_EQ(Result.Exit, 1);
		EXPECT_NE(Result.Err.find("orvix-link latency: no picture from an NDI source ending in \"(Nobody Sends This)\" within 0.5 s ("),
			std::string::npos)
			<< Result.Err;
	}

#ifdef ORVIX_TEST_ORVIX_LINK
	// The whole loop of a headless session in another process, at 60 frames a second.
	TEST_F(FLatencyCommandTest, MeasuresTheHeadlessSessionSwitchBySwitch)
	{
		Testing::FTempDir Project;
		const int32_t Port = Testing::FindFreeUdpPort();
		// The settings put the session on the free port with a 320x180 output, and the latency
		// command then sends to that port through --to.
		Project.WriteFile("Config/DefaultGame.ini",
			Printf("[/Script/OrvixLink.OrvixLinkSettings]\nPort=%d\nNdiName=Latency Test\nOutputWidth=320\nOutputHeight=180\n", Port));
		Host::FChildProcess Session;
		std::string Error;
		ASSERT_TRUE(Session.Start(
			ORVIX_TEST_ORVIX_LINK, {"play", "--project", Project.Get().string(), "--seconds", "120", "--window", "320x180"}, Error))
			<< Error;

		const Testing::FCommandResult Result = Testing::RunOrvixLink(
			{"latency", "--to", Printf("127.0.0.1:%d", Port), "--source", "(latency test)", "--hold", "0.2", "--timeout", "60", "--json"});
		// The session is killed before any assertion, so a failed check cannot leave the child
		// process running.
		Session.Kill();
		ASSERT_EQ(Result.Exit, 0) << Result.Err;
		const nlohmann::json Report = nlohmann::json::parse(Result.Out);
		// Without --switches the report holds 20 switches, each with one positive sample. Worst ≥
		// p95 ≥ median must hold whatever order the samples came in.
		EXPECT_EQ(Report["switches"], 20);
		ASSERT_EQ(Report["samples_ms"].size(), 20u);
		for (const auto& Sample : Report["samples_ms"])
		{
			EXPECT_GT(Sample.get<double>(), 0.0);
		}
		EXPECT_GT(Report["frame_rate"].get<double>(), 0.0);
		EXPECT_GE(Report["worst_ms"].get<double>(), Report["p95_ms"].get<double>());
		EXPECT_GE(Report["p95_ms"].get<double>(), Report["median_ms"].get<double>());
		// A picture shows a datagram no sooner than the session's next frame.
		EXPECT_GE(Report["median_frames"].get<double>(), 0.5);
	}
#endif
}

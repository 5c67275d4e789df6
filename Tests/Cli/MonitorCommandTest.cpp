/*
 * Runs the monitor command through RunCommandLine against real UDP traffic on the loopback
 * address. FMonitorWithSenderTest starts a thread in SetUp that sends two camera datagrams and one
 * talent datagram every 5 ms, until TearDown sets bDone and joins the thread. Each test lets
 * --seconds 60 bound the run and --count end it. The tests check the JSON lines, the plain table,
 * refused senders, a port that is already taken, and a field of view that comes from a project's
 * FreeD lens settings.
 */
#include "Cli/Subcommand.h"

#include "Core/Platform/UdpSocket.h"
#include "Host/Tracking/TrackingDatagrams.h"
#include "Support/FreeUdpPort.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace Orvix::Cli
{
	namespace
	{
		int RunMonitor(const std::vector<std::string>& Options, std::ostringstream& Out, std::ostringstream& Err)
		{
			// The c_str pointers point into Options, which stays alive until RunCommandLine
			// returns.
			std::vector<const char*> Args = {"monitor"};
			for (const std::string& Option : Options)
			{
				Args.push_back(Option.c_str());
			}
			return RunCommandLine(Args, Out, Err);
		}
	}

	TEST(MonitorCommandTest, ShowsTheReceiversErrorWhenThePortIsTaken)
	{
		// Sending before binding takes an ephemeral port without address reuse.
		std::string Error;
		const std::unique_ptr<FUdpSocket> Holder = FUdpSocket::OpenSender(Error);
		ASSERT_TRUE(Holder) << Error;
		const uint8_t Byte = 0;
		ASSERT_TRUE(Holder->SendTo("127.0.0.1", 9, &Byte, 1, Error)) << Error;
		const std::string Port = std::to_string(Holder->GetLocalPort());

		std::ostringstream Out;
		std::ostringstream Err;
		// A port the monitor cannot bind does not fail the command: it exits 0, prints the
		// receiver's error and counts no packets. With --json the error goes to standard error and
		// standard output stays empty.
		EXPECT_EQ(RunMonitor({"--port", Port, "--seconds", "0.05"}, Out, Err), 0);
		EXPECT_NE(Out.str().find("Could not listen on UDP port " + Port + " (another program uses it?"), std::string::npos) << Out.str();
		EXPECT_NE(Out.str().find("camera packets: 0"), std::string::npos);

		std::ostringstream JsonOut;
		std::ostringstream JsonErr;
		EXPECT_EQ(RunMonitor({"--port", Port, "--seconds", "0.05", "--json"}, JsonOut, JsonErr), 0);
		EXPECT_EQ(JsonOut.str(), "");
		EXPECT_NE(JsonErr.str().find("Could not listen on UDP port " + Port), std::string::npos);
	}

	// The monitor binds on its first poll, so the sender keeps sending until the monitor has seen
	// what the test waits for; --count ends the run on that condition, --seconds only bounds it.
	class FMonitorWithSenderTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			Port = Testing::FindFreeUdpPort();
			ASSERT_NE(Port, 0);
			// The thread sends until TearDown sets bDone, and it ends at once if its socket did
			// not open. Send errors are not checked, because the monitor may not have bound the
			// port yet.
			Sender = std::thread([this] {
				std::string SendError;
				const std::unique_ptr<FUdpSocket> Socket = FUdpSocket::OpenSender(SendError);
				Host::FOrvixCameraDatagram Camera;
				Camera.CameraId = 5;
				const auto CameraBytes = Host::EncodeOrvixCamera(Camera);
				const auto TalentBytes = Host::EncodeOrvixTalent({});
				while (!bDone.load() && Socket)
				{
					Socket->SendTo("127.0.0.1", Port, CameraBytes.data(), int32_t(CameraBytes.size()), SendError);
					Socket->SendTo("127.0.0.1", Port, CameraBytes.data(), int32_t(CameraBytes.size()), SendError);
					Socket->SendTo("127.0.0.1", Port, TalentBytes.data(), int32_t(TalentBytes.size()), SendError);
					std::this_thread::sleep_for(std::chrono::milliseconds(5));
				}
			});
		}

		void TearDown() override
		{
			// bDone must be set before the join, or the sending loop would never end.
			bDone.store(true);
			if (Sender.joinable())
			{
				Sender.join();
			}
		}

		int32_t Port = 0;
		std::atomic<bool> bDone{false};
		std::thread Sender;
	};

	TEST_F(FMonitorWithSenderTest, JsonPrintsEveryDatagramWithItsReceiveTime)
	{
		std::ostringstream Out;
		std::ostringstream Err;
		// --count 12 ends the run after twelve datagrams; the 60 seconds only bound a run that
		// never sees them.
		const int ExitCode = RunMonitor({"--port", std::to_string(Port), "--seconds", "60", "--count", "12", "--json"}, Out, Err);
		EXPECT_EQ(ExitCode, 0);

		std::istringstream Lines(Out.str());
		int Cameras = 0;
		int Talents = 0;
		double LastReceived = 0.0;
		for (std::string Line; std::getline(Lines, Line);)
		{
			const nlohmann::json Json = nlohmann::json::parse(Line);
			(Json["kind"] == "camera" ? Cameras : Talents) += 1;
			// Receive times may repeat, since several datagrams are read in one poll, but they
			// never go back.
			EXPECT_GE(Json["received"].get<double>(), LastReceived);
			EXPECT_EQ(Json["sender"], "127.0.0.1");
			LastReceived = Json["received"].get<double>();
		}
		// Two camera datagrams for each talent one, most read in one poll: every one has its line.
		EXPECT_EQ(Cameras + Talents, 12) << Err.str();
		// With 12 lines, the check allows at most 4 talents. For example, 8 cameras and 4 talents
		// pass, but 7 and 5 fail, since 7 < 2 × 5 − 2.
		EXPECT_GE(Cameras, 2 * Talents - 2);
	}

	TEST_F(FMonitorWithSenderTest, TableCountsDatagramsWithoutScreenCodesWhenNotATerminal)
	{
		std::ostringstream Out;
		std::ostringstream Err;
		EXPECT_EQ(RunMonitor({"--port", std::to_string(Port), "--seconds", "60", "--count", "30"}, Out, Err), 0);
		// Output written to a string stream is not a terminal, so no escape character may appear.
		EXPECT_EQ(Out.str().find('\x1b'), std::string::npos);
		// rfind takes the last table printed.
		const std::string Table = Out.str().substr(Out.str().rfind("orvix-link monitor"));
		const size_t CameraRow = Table.find("\ncamera   5 ");
		ASSERT_NE(CameraRow, std::string::npos) << Table;
		// Cuts out the camera-5 row without its leading newline and splits it on whitespace.
		std::istringstream Row(Table.substr(CameraRow + 1, Table.find('\n', CameraRow + 1) - CameraRow - 1));
		std::vector<std::string> Columns;
		for (std::string Column; Row >> Column;)
		{
			Columns.push_back(Column);
		}
		// kind, no., source, 3 position, 3 rotation, fov, datagrams, rate, age
		ASSERT_EQ(Columns.size(), 13u) << Table;
		// Column 10 is the datagram count. About two in three of the 30 datagrams are camera 5's,
		// so 20 is expected.
		EXPECT_GE(std::stoll(Columns[10]), 20) << "two of every three datagrams are camera 5's";
	}

	TEST_F(FMonitorWithSenderTest, RefusedSendersAreCountedAndNamed)
	{
		std::ostringstream Out;
		std::ostringstream Err;
		EXPECT_EQ(RunMonitor({"--port", std::to_string(Port), "--seconds", "60", "--count", "3", "--sources", "10.0.0.0/8"}, Out, Err), 0);
		EXPECT_NE(Out.str().find("refused: "), std::string::npos) << Out.str();
		EXPECT_NE(Out.str().find("(last from 127.0.0.1)"), std::string::npos);
		EXPECT_NE(Out.str().find("camera packets: 0"), std::string::npos);
	}

	// The same FreeD datagram shows the same field of view in the monitor as in play.
	TEST(MonitorCommandTest, ProjectLensSettingsDecideTheFreeDFieldOfView)
	{
		Testing::FTempDir Project;
		// FocalLengthTimes100 makes the monitor read the FreeD zoom as a focal length in
		// hundredths of a millimetre.
		Project.WriteFile("Config/DefaultGame.ini", "[/Script/OrvixLink.OrvixLinkSettings]\nFreeDZoomUnits=FocalLengthTimes100\n");
		const int32_t Port = Testing::FindFreeUdpPort();
		std::atomic<bool> bDone{false};
		std::thread Sender([&] {
			std::string SendError;
			const std::unique_ptr<FUdpSocket> Socket = FUdpSocket::OpenSender(SendError);
			Host::FFreeDMessage Message;
			Message.Zoom = 5000; // 50 mm
			const auto Bytes = Host::EncodeFreeD(Message);
			while (!bDone.load() && Socket)
			{
				Socket->SendTo("127.0.0.1", Port, Bytes.data(), int32_t(Bytes.size()), SendError);
				std::this_thread::sleep_for(std::chrono::milliseconds(5));
			}
		});
		std::ostringstream Out;
		std::ostringstream Err;
		const int ExitCode = RunMonitor(
			{"--port", std::to_string(Port), "--seconds", "60", "--count", "1", "--json", "--project", Project.Get().string()}, Out, Err);
		// The sender is stopped and joined before any assertion, because a std::thread destroyed
		// while still joinable ends the program.
		bDone.store(true);
		Sender.join();
		ASSERT_EQ(ExitCode, 0);
		const nlohmann::json Line = nlohmann::json::parse(Out.str().substr(0, Out.str().find('\n')));
		// The expected angle is 2·atan(18/50) turned from radians into degrees, about 39.6
		// degrees.
		EXPECT_NEAR(Line["fov"].get<double>(), 2.0 * std::atan(18.0 / 50.0) * 57.29577951308232, 1e-3) << Err.str();
		// The monitor names, on standard error, the project's DefaultGame.ini that the lens came
		// from.
		EXPECT_NE(Err.str().find("FreeD lens from " + (Project.Get() / "Config/DefaultGame.ini").string()), std::string::npos) << Err.str();
	}
}

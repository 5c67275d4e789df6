#include "Cli/Subcommand.h"

#include "Core/Platform/UdpSocket.h"
#include "Host/Tracking/TrackingDatagrams.h"
#include "Support/FreeUdpPort.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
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
		EXPECT_EQ(RunMonitor({"--port", Port, "--seconds", "0.05"}, Out, Err), 0);
		EXPECT_NE(Out.str().find("Could not listen on UDP port " + Port + " (another program uses it?"), std::string::npos) << Out.str();
		EXPECT_NE(Out.str().find("camera packets: 0"), std::string::npos);

		std::ostringstream JsonOut;
		std::ostringstream JsonErr;
		EXPECT_EQ(RunMonitor({"--port", Port, "--seconds", "0.05", "--json"}, JsonOut, JsonErr), 0);
		EXPECT_EQ(JsonOut.str(), "");
		EXPECT_NE(JsonErr.str().find("Could not listen on UDP port " + Port), std::string::npos);
	}

	TEST(MonitorCommandTest, JsonPrintsEachStoredPoseWithItsReceiveTime)
	{
		const int32_t FreePort = Testing::FindFreeUdpPort();
		ASSERT_NE(FreePort, 0);
		// The monitor binds on its first poll: keep sending until it has run its course.
		std::atomic<bool> bDone{false};
		std::thread Sender([&] {
			std::string SendError;
			const std::unique_ptr<FUdpSocket> Socket = FUdpSocket::OpenSender(SendError);
			Host::FOrvixCameraDatagram Camera;
			Camera.CameraId = 5;
			const auto Bytes = Host::EncodeOrvixCamera(Camera);
			while (!bDone.load() && Socket)
			{
				Socket->SendTo("127.0.0.1", FreePort, Bytes.data(), int32_t(Bytes.size()), SendError);
				std::this_thread::sleep_for(std::chrono::milliseconds(20));
			}
		});
		std::ostringstream Out;
		std::ostringstream Err;
		const int ExitCode = RunMonitor({"--port", std::to_string(FreePort), "--seconds", "0.5", "--json", "--camera", "5"}, Out, Err);
		bDone.store(true);
		Sender.join();
		EXPECT_EQ(ExitCode, 0);

		std::istringstream Lines(Out.str());
		int Count = 0;
		double LastReceived = 0.0;
		for (std::string Line; std::getline(Lines, Line); ++Count)
		{
			const nlohmann::json Json = nlohmann::json::parse(Line);
			EXPECT_EQ(Json["kind"], "camera");
			EXPECT_EQ(Json["camera_id"], 5);
			EXPECT_GT(Json["received"].get<double>(), LastReceived) << "each line is a newly stored pose";
			LastReceived = Json["received"].get<double>();
		}
		EXPECT_GT(Count, 0) << Err.str();
	}
}

/*
 * Tests the play subcommand. Some tests run it as a command line on a temporary project whose
 * DefaultGame.ini sets the UDP port. Others call RunPlayLoop in process, where an OnFrame callback
 * returning false ends the session. Loopback senders feed camera and talent datagrams, so the
 * status, the JSON lines and the Live Link subjects can be checked against what was sent. Text
 * that arrives as non-UTF-8 bytes is expected with replacement characters in both output modes.
 */
#include "Core/Ndi/NdiRuntimeSearch.h"
#include "Core/Platform/ProcessEnvironment.h"
#include "Core/Platform/StringFormat.h"
#include "Cli/PlayLoop.h"
#include "Host/Tracking/CameraShot.h"
#include "Host/Tracking/TrackingDatagrams.h"
#include "Support/Loopback.h"
#include "Support/RunCommand.h"
#include "Support/TalentCardFakes.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

namespace Orvix
{
	namespace
	{
		// Parses each line of Text as one JSON object. A line that is not JSON throws, so stray
		// text in the output fails the test.
		std::vector<nlohmann::json> JsonLines(const std::string& Text)
		{
			std::vector<nlohmann::json> Lines;
			std::istringstream Stream(Text);
			for (std::string Line; std::getline(Stream, Line);)
			{
				Lines.push_back(nlohmann::json::parse(Line));
			}
			return Lines;
		}
	}

	TEST(PlayCommandTest, JsonGivesOneLinePerFrameWithPlacementAndLens)
	{
		Testing::FTempDir Project;
		const int32_t Port = Testing::FindFreeUdpPort();
		// Only the port is set and nothing sends to it, so the session stays in its waiting state
		// for all three frames.
		Project.WriteFile("Config/DefaultGame.ini", Printf("[/Script/OrvixLink.OrvixLinkSettings]\nPort=%d\n", Port));
		const Testing::FCommandResult Result =
			Testing::RunOrvixLink({"play", "--project", Project.Get().string(), "--frames", "3", "--json", "--rate", "500"});
		ASSERT_EQ(Result.Exit, 0) << Result.Err;
		const std::vector<nlohmann::json> Lines = JsonLines(Result.Out);
		// --json writes exactly one line per frame.
		ASSERT_EQ(Lines.size(), 3u);
		const nlohmann::json& First = Lines[0];
		EXPECT_EQ(First["status"],
			Printf("Listening on UDP %d, nothing from Orvix yet. In Orvix: Virtual Production > "
				   "Unreal Engine > Send the program camera.",
				Port));
		// Before any datagram the camera stands at the origin. Frame numbers rise by one per line,
		// so the third line holds the first plus 2.
		EXPECT_EQ(First["location"], nlohmann::json::array({0.0, 0.0, 0.0}));
		EXPECT_EQ(First["rotation"].size(), 3u);
		EXPECT_EQ(First["sensor"].size(), 2u);
		EXPECT_EQ(First["focus_method"], "manual");
		EXPECT_TRUE(First["focal_length"].is_number());
		EXPECT_TRUE(First["focus"].is_number());
		EXPECT_EQ(Lines[2]["frame"].get<int64_t>(), First["frame"].get<int64_t>() + 2);
		// Unix seconds when each frame's pose was applied: after 2020, rising from frame to frame.
		EXPECT_GT(First["wall"].get<double>(), 1577836800.0);
		EXPECT_LE(First["wall"].get<double>(), Lines[1]["wall"].get<double>());
		EXPECT_LE(Lines[1]["wall"].get<double>(), Lines[2]["wall"].get<double>());
		for (const char* Key : {"ndi_receivers", "ndi_on_program", "ndi_on_preview"})
		{
			EXPECT_TRUE(First.contains(Key)) << Key;
		}
	}

	TEST(PlayCommandTest, FramesLineNamesTheReceiversAndTallyOnceTheRuntimeSaid)
	{
		const struct
		{
			int64_t Frames;
			int32_t Receivers;
			bool bProgram;
			bool bPreview;
			const char* Expected;
		} Cases[] = {
			{0, -1, false, false, "NDI: 0 frames sent"},
			{1, -1, false, false, "NDI: 1 frame sent"},
			{640, 2, true, false, "NDI: 640 frames sent - 2 receivers, on program"},
			{640, 1, false, true, "NDI: 640 frames sent - 1 receiver, on preview"},
			{640, 3, true, true, "NDI: 640 frames sent - 3 receivers, on program and preview"},
			{640, 0, false, false, "NDI: 640 frames sent - 0 receivers"},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Expected);
			Cli::FSessionStatus Status;
			Status.PictureFrames = Case.Frames;
			Status.PictureReceivers = Case.Receivers;
			Status.bOnProgram = Case.bProgram;
			Status.bOnPreview = Case.bPreview;
			EXPECT_EQ(Status.FramesLine(), Case.Expected);
		}
	}

	TEST(PlayCommandTest, CameraFollowsDatagramsFromTheLoopback)
	{
		Testing::FTempDir Project;
		const int32_t Port = Testing::FindFreeUdpPort();
		Project.WriteFile("Config/DefaultGame.ini", Printf("[/Script/OrvixLink.OrvixLinkSettings]\nPort=%d\n", Port));

		std::atomic<bool> bStop{false};
		// The sender repeats camera 4 every 5 ms until bStop is set after the loop. bStop is
		// atomic because both threads use it.
		std::thread Sender([&] {
			Testing::FLoopbackSender Socket(Port);
			Host::FCameraShot Shot;
			Shot.CameraId = 4;
			Shot.Position[0] = 2.0;
			Shot.FieldOfView = 45.0f;
			while (!bStop.load())
			{
				Socket.Send(Host::EncodeOrvixCamera(Host::MakeCameraDatagram(Shot)));
				std::this_thread::sleep_for(std::chrono::milliseconds(5));
			}
		});
		// Until the camera follows, however long a loaded machine keeps the sender from running.
		Cli::FPlayOptions Options;
		Options.ProjectDir = Project.Get().string();
		Options.Seconds = 60.0;
		Options.bJson = true;
		Options.FramesPerSecond = 200.0;
		// OnFrame returns true to go on. rfind at position 0 tests whether the camera status
		// starts with "Following", so the loop ends on the first frame where it does; 60 seconds
		// is only an upper bound.
		Options.OnFrame = [](Host::FPlaySession& Session) { return Cli::FSessionStatus::Read(Session).Camera.rfind("Following", 0) != 0; };
		std::ostringstream Out;
		std::ostringstream Err;
		const int Exit = Cli::RunPlayLoop(Options, Out, Err, nullptr);
		// The sender is stopped and joined before any assertion, so a failed check cannot leave
		// the thread running.
		bStop.store(true);
		Sender.join();
		ASSERT_EQ(Exit, 0) << Err.str();
		const nlohmann::json Last = JsonLines(Out.str()).back();
		EXPECT_EQ(Last["status"].get<std::string>().rfind("Following Orvix camera 4 (exact) - ", 0), 0u) << Last.dump();
		// Position[0] of 2 arrives as location X 200. The first sensor value is expected to be 36.
		EXPECT_NEAR(Last["location"][0].get<double>(), 200.0, 1e-6);
		EXPECT_NEAR(Last["sensor"][0].get<double>(), 36.0, 1e-6);
	}

	TEST(PlayCommandTest, LiveLinkJsonListsTheSourcesSubjects)
	{
		Testing::FTempDir Project;
		const int32_t Port = Testing::FindFreeUdpPort();
		Project.WriteFile("Config/DefaultGame.ini", Printf("[/Script/OrvixLink.OrvixLinkSettings]\nPort=%d\n", Port));

		std::atomic<bool> bStop{false};
		std::thread Sender([&] {
			Testing::FLoopbackSender Socket(Port);
			Host::FCameraShot Shot;
			Shot.CameraId = 4;
			Shot.Position[0] = 2.0;
			Host::FOrvixTalentDatagram Talent;
			Talent.TalentId = 2;
			while (!bStop.load())
			{
				// The talent first: once the camera is followed, its datagram has been read too.
				Socket.Send(Host::EncodeOrvixTalent(Talent));
				Socket.Send(Host::EncodeOrvixCamera(Host::MakeCameraDatagram(Shot)));
				std::this_thread::sleep_for(std::chrono::milliseconds(5));
			}
		});
		Cli::FPlayOptions Options;
		Options.ProjectDir = Project.Get().string();
		Options.Seconds = 60.0;
		Options.bJson = true;
		// bLiveLink adds a live_link object to the JSON line, carrying the status and the
		// subjects.
		Options.bLiveLink = true;
		Options.FramesPerSecond = 200.0;
		Options.OnFrame = [](Host::FPlaySession& Session) { return Cli::FSessionStatus::Read(Session).Camera.rfind("Following", 0) != 0; };
		std::ostringstream Out;
		std::ostringstream Err;
		const int Exit = Cli::RunPlayLoop(Options, Out, Err, nullptr);
		bStop.store(true);
		Sender.join();
		ASSERT_EQ(Exit, 0) << Err.str();
		const nlohmann::json Last = JsonLines(Out.str()).back();
		const nlohmann::json& LiveLink = Last["live_link"];
		EXPECT_EQ(LiveLink["status"], Last["status"]) << "the camera's status";
		// Two subjects are expected, the camera first. Its location, focal length and filmback
		// must equal the line's own camera fields. Its focus stays null because Shot sets none.
		ASSERT_EQ(LiveLink["subjects"].size(), 2u) << Last.dump();
		const nlohmann::json& Camera = LiveLink["subjects"][0];
		EXPECT_EQ(Camera["name"], "Orvix Camera 4");
		EXPECT_EQ(Camera["role"], "camera");
		EXPECT_EQ(Camera["location"], Last["location"]) << "where the Orvix Camera stands";
		EXPECT_EQ(Camera["focal_length"], Last["focal_length"]);
		EXPECT_EQ(Camera["filmback"], Last["sensor"]);
		EXPECT_TRUE(Camera["focus"].is_null()) << "no focus sent";
		const nlohmann::json& Talent = LiveLink["subjects"][1];
		EXPECT_EQ(Talent["name"], "Orvix Talent 2");
		EXPECT_EQ(Talent["role"], "transform");
	}

	TEST(PlayCommandTest, TextModePrintsTheStatusOnlyWhenItChanges)
	{
		Testing::FTempDir Project;
		const int32_t Port = Testing::FindFreeUdpPort();
		Project.WriteFile("Config/DefaultGame.ini", Printf("[/Script/OrvixLink.OrvixLinkSettings]\nPort=%d\n", Port));
		// With nothing sent, the status is the same on all five frames, so text mode prints it
		// just once.
		const Testing::FCommandResult Result =
			Testing::RunOrvixLink({"play", "--project", Project.Get().string(), "--editor", "--frames", "5", "--rate", "500"});
		ASSERT_EQ(Result.Exit, 0) << Result.Err;
		EXPECT_EQ(Result.Out,
			Printf("Listening on UDP %d, nothing from Orvix yet. In Orvix: Virtual Production > Unreal "
				   "Engine > Send the program camera.\n",
				Port));
	}

	TEST(PlayCommandTest, BadOptionsAreClearErrors)
	{
		const struct
		{
			const char* Name;
			std::vector<std::string> Args;
			const char* Message;
		} Cases[] = {
			{"SecondsWithFrames", {"play", "--seconds", "1", "--frames", "2"}, "excludes"},
			{"MissingProject", {"play", "--project", "/nonexistent/orvix", "--frames", "1"}, "does not exist"},
			{"ZeroFrames", {"play", "--frames", "0"}, "--frames"},
			{"WindowTooSmall", {"play", "--window", "12x720", "--frames", "1"}, "--window '12x720'"},
			{"WindowNotASize", {"play", "--window", "1920x1080x2", "--frames", "1"}, "is not WxH"},
			{"UnknownFormat", {"play", "--format", "PF_DXT1", "--frames", "1"}, "--format"},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			const Testing::FCommandResult Result = Testing::RunOrvixLink(Case.Args);
			// Each case must fail with a message containing its fragment; the exit code only has
			// to be nonzero.
			EXPECT_NE(Result.Exit, 0);
			EXPECT_NE(Result.Err.find(Case.Message), std::string::npos) << Result.Err;
		}
	}
}

namespace Orvix
{
	TEST(PlayCommandTest, PictureOutputWithoutARuntimeSaysWhyAndPlayGoesOn)
	{
		Testing::FTempDir Project;
		const int32_t Port = Testing::FindFreeUdpPort();
		Project.WriteFile("Config/DefaultGame.ini", Printf("[/Script/OrvixLink.OrvixLinkSettings]\nPort=%d\n", Port));
		// Pointing the V6 variable at a missing folder and clearing V5 should leave no runtime to
		// find. If one is still found, the test is skipped.
		SetProcessEnvironment("NDI_RUNTIME_DIR_V6", (Project.Get() / "no-runtime").string());
		SetProcessEnvironment("NDI_RUNTIME_DIR_V5", "");
		if (!FindNdiRuntimeLibrary().empty())
		{
			GTEST_SKIP() << "an NDI runtime is installed on this machine";
		}
		const Testing::FCommandResult Result =
			Testing::RunOrvixLink({"play", "--project", Project.Get().string(), "--frames", "3", "--rate", "500", "--window", "640x360"});
		// Play still exits 0 without a runtime, printing why NDI is unavailable and a count of 0
		// frames.
		ASSERT_EQ(Result.Exit, 0) << Result.Err;
		EXPECT_NE(Result.Out.find("NDI: " + NdiRuntimeNotFoundText() + " and restart Unreal\n"), std::string::npos) << Result.Out;
		EXPECT_NE(Result.Out.find("NDI: 0 frames sent\n"), std::string::npos) << Result.Out;
	}
}

namespace Orvix
{
	// A talent's status carries the NDI source name, which the network may send in any bytes.
	TEST(PlayCommandTest, ATalentStatusThatIsNoUtf8IsPrintedWithReplacementCharacters)
	{
		Testing::FTempDir Project;
		const int32_t Port = Testing::FindFreeUdpPort();
		// The fake video factory supplies a talent card whose feed reports a status holding the
		// byte 0xFF.
		Project.WriteFile("Config/DefaultGame.ini", Printf("[/Script/OrvixLink.OrvixLinkSettings]\nPort=%d\nbSendNdi=False\n", Port));
		auto Feed = std::make_shared<FFakeTalentFeed>();
		Feed->Status = "Connected to STUDIO\xFF (Orvix Talent 1)";
		for (const bool bJson : {true, false})
		{
			SCOPED_TRACE(bJson ? "json" : "text");
			Cli::FPlayOptions Options;
			Options.ProjectDir = Project.Get().string();
			Options.Frames = 5000; // a bound only: the session ends once the card shows its status
			Options.FramesPerSecond = 500.0;
			Options.bJson = bJson;
			Options.MakeVideo = FFakeTalentVideo::Factory(Feed);
			Testing::FLoopbackSender Tracking(Port);
			// Each frame sends one default talent datagram and goes on while the session lists no
			// talents. The status is then looked for in the output of both modes, and in the last
			// JSON line's talents.
			Options.OnFrame = [&](Host::FPlaySession& Session) {
				Tracking.Send(Host::EncodeOrvixTalent(Host::FOrvixTalentDatagram()));
				return Cli::FSessionStatus::Read(Session).Talents.empty();
			};
			std::ostringstream Out;
			std::ostringstream Err;
			ASSERT_EQ(Cli::RunPlayLoop(Options, Out, Err, nullptr), 0) << Err.str();
			EXPECT_NE(Out.str().find("Connected to STUDIO\xEF\xBF\xBD (Orvix Talent 1)"), std::string::npos) << Out.str();
			if (bJson)
			{
				const std::vector<nlohmann::json> Lines = JsonLines(Out.str());
				ASSERT_FALSE(Lines.empty());
				EXPECT_EQ(Lines.back()["talents"][0]["status"], "Connected to STUDIO\xEF\xBF\xBD (Orvix Talent 1)");
			}
		}
	}
}

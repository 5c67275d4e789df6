/*
 * Runs a whole play session against the NDI test runtime and checks the picture it sends. SetUp
 * points the runtime search at the test runtime and writes a settings file with a free tracking
 * port, an NDI name, a frame rate of 30 and an output size. Each test builds an FPlaySession from
 * that project folder, starts it and ticks it in steps of 1/60 s until a frame is sent. The tests
 * check that the output starts at the stored frame rate, that the Play window takes the output
 * size or keeps its own with one warning, that shutdown stops the output, and that an editor world
 * sends nothing.
 */
#include "Core/Platform/CapturingLogSink.h"
#include "Core/Platform/ProcessEnvironment.h"
#include "Core/Platform/StringFormat.h"
#include "Core/Platform/UdpSocket.h"
#include "Host/Engine/PlaySession.h"
#include "Host/Render/HostCaptureEngine.h"
#include "Host/Settings/SettingsFile.h"
#include "Support/NdiStandInApi.h"
#include "Support/NdiTestRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace Orvix
{
	namespace
	{
		class FPlaySessionPictureTest : public ::testing::Test
		{
		protected:
			void SetUp() override
			{
				Folder = Testing::UseStandInRuntime(Testing::NdiTestRuntimeDir());
				WriteOutputSize(640, 360);
			}

			void WriteOutputSize(int64_t Width, int64_t Height)
			{
				// Writes the settings to the project's config path, creating its folders first.
				// Each call rewrites the whole file, so the port and name are written again along
				// with the new size.
				const std::filesystem::path Config = Host::FHostSettingsFile::ConfigPath(Folder);
				std::filesystem::create_directories(Config.parent_path());
				std::ofstream(Config) << "[/Script/OrvixLink.OrvixLinkSettings]\nPort=" << FreePort() << "\nNdiName=Session Picture\n"
									  << "NdiFrameRate=30\nOutputWidth=" << Width << "\nOutputHeight=" << Height << "\n";
			}

			// A port free right now, so the session's tracking receiver meets no parallel test.
			static int32_t FreePort()
			{
				std::string Error;
				// Asks for port 0, which lets the system choose a free port. The port is read,
				// then freed as Probe goes out of scope; 0 is returned if the socket did not open.
				const std::unique_ptr<FUdpSocket> Probe = FUdpSocket::OpenReceiver(0, 0, Error);
				return Probe ? Probe->GetLocalPort() : 0;
			}

			void TearDown() override
			{
				std::error_code Ignored;
				std::filesystem::remove_all(Folder, Ignored);
			}

			// Twelve frames, then more until a frame was sent: the send runs on the pool, which a
			// loaded machine may not reach within twelve frames.
			static void TickUntilAFrameWasSent(Host::FPlaySession& Session)
			{
				// The loop runs at least twelve ticks. After that it goes on only while no frame
				// has been sent and the 60-second deadline has not passed, so a frame that never
				// comes ends the loop instead of hanging the test.
				const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
				for (int32_t Frame = 0; Frame < 12 ||
					 (Session.GetEngine().GetHub().Output.GetFramesSent() == 0 && std::chrono::steady_clock::now() < Deadline);
					 ++Frame)
				{
					Session.Tick(1.0f / 60.0f);
				}
			}

			std::string Folder;
		};
	}

	TEST_F(FPlaySessionPictureTest, PlayStartsThePictureFromTheSettingsAndShutdownStopsIt)
	{
		FCapturingLogSink Log;
		Host::FPlaySessionOptions Options;
		Options.ProjectDir = std::filesystem::path(Folder);
		// The window starts at 320 x 180, so reaching 640 x 360 shows that the stored output size
		// resized it.
		Options.PlayWindow.ClientSize = FIntPoint(320, 180);
		Host::FPlaySession Session(Options);
		Session.Start();
		FOrvixNdiOutput& Output = Session.GetEngine().GetHub().Output;
		ASSERT_TRUE(Output.IsRunning()) << Output.GetError();
		EXPECT_EQ(Output.GetFrameRate(), 30) << "NdiFrameRate from the settings";
		TickUntilAFrameWasSent(Session);
		EXPECT_EQ(Session.GetPlayWindow().Window->GetShape().ClientSize, FIntPoint(640, 360));

		// Shutdown stops the output, and the second call below must find nothing left to do.
		Session.GetEngine().GetHub().Shutdown();
		EXPECT_FALSE(Output.IsRunning());
		EXPECT_GT(Output.GetFramesSent(), 0);
		const std::vector<std::string> Lines = Log.GetLines();
		EXPECT_NE(std::find(Lines.begin(), Lines.end(), "LogOrvixNdi: NDI source \"Session Picture\" started"), Lines.end());
		Session.GetEngine().GetHub().Shutdown(); // twice: nothing more to do
	}

	// Stored sizes beyond the page's limits are used as stored: the window refuses what no viewport
	// can be, and the session goes on at the size it has, then ends cleanly.
	TEST_F(FPlaySessionPictureTest, StoredOutputSizeNoWindowCanTakeKeepsTheWindowAndSends)
	{
		// Both sizes exceed the 16384-pixel side that the warning names.
		const FIntPoint Stored[] = {FIntPoint(30000, 20000), FIntPoint(100000, 100000)};
		for (const FIntPoint Size : Stored)
		{
			SCOPED_TRACE(Size.X);
			WriteOutputSize(Size.X, Size.Y);
			FCapturingLogSink Log;
			{
				Host::FPlaySessionOptions Options;
				Options.ProjectDir = std::filesystem::path(Folder);
				Options.PlayWindow.ClientSize = FIntPoint(320, 180);
				Host::FPlaySession Session(Options);
				Session.Start();
				ASSERT_TRUE(Session.GetEngine().GetHub().Output.IsRunning());
				TickUntilAFrameWasSent(Session);
				// The window keeps its starting size and the renderer reports no picture error,
				// yet frames are still sent.
				EXPECT_EQ(Session.GetPlayWindow().Window->GetShape().ClientSize, FIntPoint(320, 180));
				EXPECT_EQ(Session.GetEngine().GetCapture().Renderer.GetPictureError(), "");
				EXPECT_GT(Session.GetEngine().GetHub().Output.GetFramesSent(), 0);
			}
			// The session ended with the block above, so the count covers its whole life: the
			// warning must appear exactly once.
			const std::vector<std::string> Lines = Log.GetLines();
			EXPECT_EQ(
				std::count(Lines.begin(), Lines.end(),
					Printf("LogOrvixLink: Warning: The Play window cannot be %d x %d pixels (at most 16384 on a side): it stays 320 x 180",
						Size.X, Size.Y)),
				1);
		}
	}

	TEST_F(FPlaySessionPictureTest, EditorWorldSendsNothing)
	{
		Host::FPlaySessionOptions Options;
		Options.ProjectDir = std::filesystem::path(Folder);
		// In an editor world, Start and one tick must leave the output stopped.
		Options.WorldType = Host::EWorldType::Editor;
		Host::FPlaySession Session(Options);
		Session.Start();
		Session.Tick(1.0f / 60.0f);
		EXPECT_FALSE(Session.GetEngine().GetHub().Output.IsRunning());
	}
}

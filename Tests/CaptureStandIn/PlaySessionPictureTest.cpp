#include "Core/Platform/CapturingLogSink.h"
#include "Core/Platform/ProcessEnvironment.h"
#include "Core/Platform/UdpSocket.h"
#include "Host/Engine/PlaySession.h"
#include "Host/Settings/SettingsFile.h"
#include "Support/NdiStandInApi.h"

#include <gtest/gtest.h>

#include <algorithm>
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
				Folder = Testing::UseStandInRuntime(ORVIX_TEST_NDI_STANDIN_DIR);
				const std::filesystem::path Config = Host::FHostSettingsFile::ConfigPath(Folder);
				std::filesystem::create_directories(Config.parent_path());
				std::ofstream(Config) << "[/Script/OrvixLink.OrvixLinkSettings]\nPort=" << FreePort() << "\nNdiName=Session Picture\n"
										 "NdiFrameRate=30\nOutputWidth=640\nOutputHeight=360\n";
			}

			// A port free right now, so the session's tracking receiver meets no parallel test.
			static int32_t FreePort()
			{
				std::string Error;
				const std::unique_ptr<FUdpSocket> Probe = FUdpSocket::OpenReceiver(0, 0, Error);
				return Probe ? Probe->GetLocalPort() : 0;
			}

			void TearDown() override
			{
				std::error_code Ignored;
				std::filesystem::remove_all(Folder, Ignored);
			}

			std::string Folder;
		};
	}

	TEST_F(FPlaySessionPictureTest, PlayStartsThePictureFromTheSettingsAndShutdownStopsIt)
	{
		FCapturingLogSink Log;
		Host::FPlaySessionOptions Options;
		Options.ProjectDir = std::filesystem::path(Folder);
		Options.PlayWindow.ClientSize = FIntPoint(320, 180);
		Host::FPlaySession Session(Options);
		Session.Start();
		FOrvixNdiOutput& Output = Session.GetEngine().GetHub().Output;
		ASSERT_TRUE(Output.IsRunning()) << Output.GetError();
		for (int32_t Frame = 0; Frame < 12; ++Frame)
		{
			Session.Tick(1.0f / 60.0f);
		}
		EXPECT_EQ(Session.GetPlayWindow().Window->GetShape().ClientSize, FIntPoint(640, 360));

		Session.GetEngine().GetHub().Shutdown();
		EXPECT_FALSE(Output.IsRunning());
		EXPECT_GT(Output.GetFramesSent(), 0);
		const std::vector<std::string> Lines = Log.GetLines();
		EXPECT_NE(std::find(Lines.begin(), Lines.end(), "LogOrvixNdi: NDI source \"Session Picture\" started"), Lines.end());
		Session.GetEngine().GetHub().Shutdown(); // twice: nothing more to do
	}

	TEST_F(FPlaySessionPictureTest, EditorWorldSendsNothing)
	{
		Host::FPlaySessionOptions Options;
		Options.ProjectDir = std::filesystem::path(Folder);
		Options.WorldType = Host::EWorldType::Editor;
		Host::FPlaySession Session(Options);
		Session.Start();
		Session.Tick(1.0f / 60.0f);
		EXPECT_FALSE(Session.GetEngine().GetHub().Output.IsRunning());
	}
}

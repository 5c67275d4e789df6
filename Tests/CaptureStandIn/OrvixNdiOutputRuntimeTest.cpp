#include "Core/Capture/OrvixNdiOutput.h"

#include "Core/Ndi/NdiRuntimeSearch.h"
#include "Core/Platform/CapturingLogSink.h"
#include "Core/Platform/ProcessEnvironment.h"
#include "Host/Engine/HostTicker.h"
#include "Host/Render/HostCaptureEngine.h"
#include "Host/Render/HostPlayWindow.h"
#include "Support/NdiStandInApi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Orvix
{
	// The sender's private runtime load, reached the way the tests of its sender layer reach it.
	class FOrvixNdiOutputTestAccess
	{
	public:
		static bool LoadRuntime(FOrvixNdiOutput& Output) { return Output.LoadRuntime(); }
	};

	namespace
	{
		using Access = FOrvixNdiOutputTestAccess;

		// The runtime's file name on this system, as the stand-in is built under it.
		std::filesystem::path RuntimeFileName()
		{
			for (const auto& Entry : std::filesystem::directory_iterator(ORVIX_TEST_NDI_STANDIN_DIR))
			{
				if (Entry.is_regular_file())
				{
					return Entry.path().filename();
				}
			}
			return {};
		}

		// Each test points the search at folders of its own; no system folder holds a runtime on
		// a build machine.
		class FOrvixNdiOutputRuntimeTest : public ::testing::Test
		{
		protected:
			void SetUp() override
			{
				AnnouncementFolder = Testing::UseFreshAnnouncementFolder();
				EmptyFolder = std::filesystem::path(AnnouncementFolder) / "empty";
				std::filesystem::create_directories(EmptyFolder);
				SetProcessEnvironment("ORVIX_NDI_FAIL", "");
				SetProcessEnvironment("NDI_RUNTIME_DIR_V5", "");
				SetProcessEnvironment("NDI_RUNTIME_DIR_V6", EmptyFolder.string());
			}

			void TearDown() override
			{
				SetProcessEnvironment("ORVIX_NDI_FAIL", "");
				std::error_code Ignored;
				std::filesystem::remove_all(AnnouncementFolder, Ignored);
			}

			std::string AnnouncementFolder;
			std::filesystem::path EmptyFolder;
		};
	}

	TEST_F(FOrvixNdiOutputRuntimeTest, MissingRuntimeThenInstalledLoadsWithoutRestart)
	{
		ASSERT_TRUE(FindNdiRuntimeLibrary().empty()) << "a runtime is installed on this machine";
		FCapturingLogSink Log;
		FOrvixNdiOutput Output;
		EXPECT_FALSE(Access::LoadRuntime(Output));
		EXPECT_EQ(Output.GetError(), NdiRuntimeNotFoundText() + " and restart Unreal");
		EXPECT_TRUE(Log.GetLines().empty());

		SetProcessEnvironment("NDI_RUNTIME_DIR_V6", ORVIX_TEST_NDI_STANDIN_DIR);
		ASSERT_TRUE(Access::LoadRuntime(Output));
		EXPECT_EQ(Log.GetLines(), std::vector<std::string>{"LogOrvixNdi: NDI runtime: " + FindNdiRuntimeLibrary()});
		// A successful load leaves the earlier text for Start to clear.
		EXPECT_EQ(Output.GetError(), NdiRuntimeNotFoundText() + " and restart Unreal");

		// Loaded: no new search, even with the runtime gone from the search.
		SetProcessEnvironment("NDI_RUNTIME_DIR_V6", EmptyFolder.string());
		EXPECT_TRUE(Access::LoadRuntime(Output));
		EXPECT_EQ(Log.GetLines().size(), 1u);
	}

	TEST_F(FOrvixNdiOutputRuntimeTest, SendOnlyRuntimeLoadsForTheSender)
	{
		SetProcessEnvironment("NDI_RUNTIME_DIR_V6", ORVIX_TEST_NDI_SENDONLY_DIR);
		FOrvixNdiOutput Output;
		EXPECT_TRUE(Access::LoadRuntime(Output));
		EXPECT_EQ(Output.GetError(), "");
	}

	TEST_F(FOrvixNdiOutputRuntimeTest, UnloadableFileGivesCouldNotLoad)
	{
		const std::filesystem::path Broken = EmptyFolder / RuntimeFileName();
		std::ofstream(Broken) << "not a library";
		FOrvixNdiOutput Output;
		EXPECT_FALSE(Access::LoadRuntime(Output));
		EXPECT_EQ(Output.GetError(), "Could not load " + FindNdiRuntimeLibrary());
	}

	TEST_F(FOrvixNdiOutputRuntimeTest, StartWithARefusedSourceStaysStoppedWithoutALogLine)
	{
		SetProcessEnvironment("NDI_RUNTIME_DIR_V6", ORVIX_TEST_NDI_STANDIN_DIR);
		SetProcessEnvironment("ORVIX_NDI_FAIL", "send_create");
		Host::FHostTicker Ticker;
		Host::FHostCaptureEngine Engine(Ticker);
		Host::FHostPlayWindow PlayWindow;
		FOrvixNdiOutput Output(Engine.GetPorts());
		FCapturingLogSink Log;
		Output.Start("Refused", 50, PlayWindow.Window, PlayWindow.Viewport, FIntPoint(0, 0));
		EXPECT_FALSE(Output.IsRunning());
		EXPECT_EQ(Output.GetError(), "NDI could not create the source");
		for (const std::string& Line : Log.GetLines())
		{
			EXPECT_EQ(Line.find("NDI source"), std::string::npos) << Line;
			EXPECT_EQ(Line.find("not started"), std::string::npos) << Line;
		}
		EXPECT_EQ(Engine.Slate.GetHandlerCount(), 0u);

		SetProcessEnvironment("ORVIX_NDI_FAIL", "");
		Output.Start("Accepted", 50, PlayWindow.Window, PlayWindow.Viewport, FIntPoint(0, 0));
		EXPECT_TRUE(Output.IsRunning());
		EXPECT_EQ(Output.GetError(), "");
		Output.Stop();
	}
}

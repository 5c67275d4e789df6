/*
 * Checks how FOrvixNdiOutput finds and loads the NDI runtime on Start: a missing runtime, one
 * installed later, a send-only build, a file that is not a library, a runtime whose start fails,
 * and a source the runtime refuses. The fixture gives each test a fresh announcement folder with
 * an empty subfolder, clears ORVIX_NDI_FAIL and NDI_RUNTIME_DIR_V5, and points NDI_RUNTIME_DIR_V6
 * at the empty folder, so the search finds nothing until a test points it elsewhere. StartLoads
 * runs one Start and Stop and reports whether the output was running in between. The tests then
 * compare GetError and the captured log lines.
 */
#include "Core/Capture/OrvixNdiOutput.h"

#include "Core/Ndi/NdiReceiveRuntime.h"
#include "Core/Ndi/NdiRuntimeSearch.h"
#include "Core/Platform/CapturingLogSink.h"
#include "Core/Platform/ProcessEnvironment.h"
#include "Host/Engine/HostTicker.h"
#include "Host/Render/HostCaptureEngine.h"
#include "Host/Render/HostPlayWindow.h"
#include "Support/NdiStandInApi.h"
#include "Support/NdiTestRuntime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Orvix
{
	namespace
	{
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
				// An empty ORVIX_NDI_FAIL turns off any fault left by another test. V6 points at a
				// folder with nothing in it, so the search finds no runtime until a test says
				// otherwise.
				SetProcessEnvironment("ORVIX_NDI_FAIL", "");
				SetProcessEnvironment("NDI_RUNTIME_DIR_V5", "");
				SetProcessEnvironment("NDI_RUNTIME_DIR_V6", EmptyFolder.string());
			}

			void TearDown() override
			{
				// Cleared again so that a fault set by this test does not reach the next one.
				SetProcessEnvironment("ORVIX_NDI_FAIL", "");
				std::error_code Ignored;
				std::filesystem::remove_all(AnnouncementFolder, Ignored);
			}

			// Start loads the runtime on first use, after the window checks.
			bool StartLoads(FOrvixNdiOutput& Output)
			{
				Output.Start("Runtime Test", 50, PlayWindow.Window, FIntPoint(0, 0));
				// IsRunning is read before Stop, because after Stop the output is no longer
				// running.
				const bool bRunning = Output.IsRunning();
				Output.Stop();
				return bRunning;
			}

			std::string AnnouncementFolder;
			std::filesystem::path EmptyFolder;
			Host::FHostTicker Ticker;
			Host::FHostCaptureEngine Engine{Ticker};
			Host::FHostPlayWindow PlayWindow;
		};
	}

	TEST_F(FOrvixNdiOutputRuntimeTest, MissingRuntimeThenInstalledLoadsWithoutRestart)
	{
		ASSERT_TRUE(FindNdiRuntimeLibrary().empty()) << "a runtime is installed on this machine";
		FCapturingLogSink Log;
		FOrvixNdiOutput Output(Engine.GetPorts());
		EXPECT_FALSE(StartLoads(Output));
		// The error tells the user to restart Unreal, yet the next Start below loads the runtime
		// with no restart.
		EXPECT_EQ(Output.GetError(), NdiRuntimeNotFoundText() + " and restart Unreal");
		EXPECT_EQ(Log.GetLines(),
			std::vector<std::string>{"LogOrvixNdi: Warning: NDI not started: " + NdiRuntimeNotFoundText() + " and restart Unreal"});

		Log.Clear();
		SetProcessEnvironment("NDI_RUNTIME_DIR_V6", Testing::NdiTestRuntimeDir());
		EXPECT_TRUE(StartLoads(Output));
		ASSERT_FALSE(Log.GetLines().empty());
		// The first log line after the load names the library the search found.
		EXPECT_EQ(Log.GetLines().front(), "LogOrvixNdi: NDI runtime: " + FindNdiRuntimeLibrary());

		// Loaded: no new search, even with the runtime gone from the search.
		Log.Clear();
		// Once loaded, the output keeps its library. Pointing V6 back at the empty folder changes
		// nothing, and no line names a runtime again.
		SetProcessEnvironment("NDI_RUNTIME_DIR_V6", EmptyFolder.string());
		EXPECT_TRUE(StartLoads(Output));
		for (const std::string& Line : Log.GetLines())
		{
			EXPECT_EQ(Line.find("NDI runtime:"), std::string::npos) << Line;
		}
	}

	TEST_F(FOrvixNdiOutputRuntimeTest, SendOnlyRuntimeLoadsForTheSender)
	{
		ORVIX_SKIP_UNLESS_NDI_STAND_IN("its send-only build");
		SetProcessEnvironment("NDI_RUNTIME_DIR_V6", ORVIX_TEST_NDI_SENDONLY_DIR);
		FOrvixNdiOutput Output(Engine.GetPorts());
		EXPECT_TRUE(StartLoads(Output));
		EXPECT_EQ(Output.GetError(), "");
	}

	TEST_F(FOrvixNdiOutputRuntimeTest, UnloadableFileGivesCouldNotLoad)
	{
		// A file under the runtime's name that is not a library. The search finds it, so the error
		// is "Could not load" with the found path, not the not-found text.
		const std::filesystem::path Broken = EmptyFolder / RuntimeFileName();
		std::ofstream(Broken) << "not a library";
		FOrvixNdiOutput Output(Engine.GetPorts());
		EXPECT_FALSE(StartLoads(Output));
		EXPECT_EQ(Output.GetError(), "Could not load " + FindNdiRuntimeLibrary());
	}

	// A runtime that could not start is loaded afresh by the next Start, which fails again while
	// the runtime still cannot start, and runs once it can.
	TEST_F(FOrvixNdiOutputRuntimeTest, RuntimeThatCouldNotStartIsLoadedAfreshNextTime)
	{
		ORVIX_SKIP_UNLESS_NDI_STAND_IN("its fault hooks");
		SetProcessEnvironment("NDI_RUNTIME_DIR_V6", ORVIX_TEST_NDI_STANDIN_DIR);
		SetProcessEnvironment("ORVIX_NDI_FAIL", "initialize");
		FOrvixNdiOutput Output(Engine.GetPorts());
		FCapturingLogSink Log;
		// Each of the two attempts loads the runtime afresh and fails the same way. Together they
		// give exactly two log lines.
		for (int32_t Attempt = 0; Attempt < 2; ++Attempt)
		{
			SCOPED_TRACE(Attempt);
			EXPECT_FALSE(StartLoads(Output));
			EXPECT_EQ(Output.GetError(), NdiRuntimeStartFailedText());
		}
		EXPECT_EQ(Log.GetLines().size(), 2u);

		SetProcessEnvironment("ORVIX_NDI_FAIL", "");
		// With the fault cleared, the same output object starts without a restart.
		EXPECT_TRUE(StartLoads(Output));
		EXPECT_EQ(Output.GetError(), "");
	}

	TEST_F(FOrvixNdiOutputRuntimeTest, StartWithARefusedSourceStaysStoppedWithoutALogLine)
	{
		ORVIX_SKIP_UNLESS_NDI_STAND_IN("its fault hooks");
		SetProcessEnvironment("NDI_RUNTIME_DIR_V6", ORVIX_TEST_NDI_STANDIN_DIR);
		SetProcessEnvironment("ORVIX_NDI_FAIL", "send_create");
		FOrvixNdiOutput Output(Engine.GetPorts());
		FCapturingLogSink Log;
		Output.Start("Refused", 50, PlayWindow.Window, FIntPoint(0, 0));
		EXPECT_FALSE(Output.IsRunning());
		// The refusal is reported only through GetError. No log line says the source started or
		// did not start, and no render handler is left registered.
		EXPECT_EQ(Output.GetError(), "NDI could not create the source");
		for (const std::string& Line : Log.GetLines())
		{
			EXPECT_EQ(Line.find("NDI source"), std::string::npos) << Line;
			EXPECT_EQ(Line.find("not started"), std::string::npos) << Line;
		}
		EXPECT_EQ(Engine.Rendering.GetHandlerCount(), 0u);

		SetProcessEnvironment("ORVIX_NDI_FAIL", "");
		// With the fault cleared, the same object starts under a new name.
		Output.Start("Accepted", 50, PlayWindow.Window, FIntPoint(0, 0));
		EXPECT_TRUE(Output.IsRunning());
		EXPECT_EQ(Output.GetError(), "");
		Output.Stop();
	}
}

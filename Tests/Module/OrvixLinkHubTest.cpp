#include "Core/Module/OrvixLinkHub.h"

#include "Core/Platform/CapturingLogSink.h"
#include "Core/Platform/ManualTime.h"
#include "Core/Settings/SettingsSource.h"
#include "Host/Engine/HostEngine.h"
#include "Support/ExclusiveUdpPort.h"
#include "Support/FreeUdpPort.h"

#include <gtest/gtest.h>

namespace Orvix
{
	TEST(FOrvixLinkHubTest, EngineInstallsItsHubAndWritesTheStartUpLine)
	{
		FCapturingLogSink Log;
		Host::FHostEngine Engine;
		EXPECT_EQ(&FOrvixLinkHub::Get(), &Engine.GetHub());
		EXPECT_EQ(Engine.GetHub().ActiveCamera.Get(), nullptr);
		EXPECT_EQ(Log.GetLines(), std::vector<std::string>{"LogOrvixLink: Orvix Link loaded"});
	}

	// An actor that ticks after shut-down must not get a second hub (and a second socket on the port).
	TEST(FOrvixLinkHubTest, GetWithNoHubInstalledIsAContractError)
	{
		GTEST_FLAG_SET(death_test_style, "threadsafe");
		{
			Host::FHostEngine Engine;
		}
		EXPECT_DEATH(FOrvixLinkHub::Get(), "no hub installed");
	}

	TEST(FOrvixLinkHubTest, StartUpLineFollowsTheCategoryFilter)
	{
		FCapturingLogSink Log;
		LogOrvixLink.SetVerbosity(ELogVerbosity::Warning);
		FOrvixDefaultSettings Settings;
		FOrvixLinkHub Hub{Settings};
		Hub.Startup();
		LogOrvixLink.SetVerbosity(ELogVerbosity::Log);
		EXPECT_TRUE(Log.GetLines().empty());
	}

	TEST(FOrvixLinkHubTest, ShutdownReleasesThePortAndIsHarmlessTwice)
	{
		FManualFrameCounter Frames;
		FCapturingLogSink Log;
		FOrvixDefaultSettings Settings;
		FOrvixLinkHub Hub{Settings};
		const int32_t Port = Testing::FindFreeUdpPort();
		Hub.Receiver.Poll(Port);
		ASSERT_EQ(Hub.Receiver.GetBoundPort(), Port);
		ASSERT_TRUE(Hub.Receiver.GetError().empty()) << Hub.Receiver.GetError();

		Hub.Shutdown();
		Hub.Shutdown();
		EXPECT_EQ(Hub.Receiver.GetBoundPort(), 0);
		EXPECT_TRUE(Hub.Receiver.GetError().empty());
		// A never-started sender stops without a word.
		EXPECT_TRUE(Hub.Output.GetError().empty());
		EXPECT_TRUE(Log.GetLines().empty());
		// Another program can take the port once the module has shut down.
		const FExclusiveUdpPort Other(Port);
		EXPECT_EQ(Other.GetPort(), Port) << Other.GetError();
	}
}

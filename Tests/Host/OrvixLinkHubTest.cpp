/*
 * Checks the Orvix Link hub's lifecycle. An engine installs its own hub as the one
 * FOrvixLinkHub::Get returns and logs one start-up line. That line obeys the LogOrvixLink
 * verbosity. A hub that never started can be shut down twice and its receiver stays unbound with
 * no error.
 */
#include "Core/Module/OrvixLinkHub.h"

#include "Core/Platform/CapturingLogSink.h"
#include "Host/Engine/HostEngine.h"

#include <gtest/gtest.h>

namespace Orvix
{
	TEST(FOrvixLinkHubTest, EngineInstallsItsHubAndWritesTheStartUpLine)
	{
		FCapturingLogSink Log;
		{
			Host::FHostEngine Engine;
			EXPECT_EQ(&FOrvixLinkHub::Get(), &Engine.GetHub());
			EXPECT_EQ(&FOrvixLinkHub::Get(), &FOrvixLinkHub::Get());
			EXPECT_EQ(Engine.GetHub().ActiveCamera.Get(), nullptr);
			EXPECT_EQ(Log.GetLines(), std::vector<std::string>{"LogOrvixLink: Orvix Link loaded"});
		}
		// Once the engine is gone, Get still yields a hub, and the same one on each call.
		EXPECT_NE(&FOrvixLinkHub::Get(), nullptr);
		EXPECT_EQ(&FOrvixLinkHub::Get(), &FOrvixLinkHub::Get()) << "the process hub when none is installed";
	}

	TEST(FOrvixLinkHubTest, StartUpLineFollowsTheCategoryFilter)
	{
		FCapturingLogSink Log;
		// The filter is raised above Log only around Startup and put back before checking, so
		// later tests see the usual verbosity.
		LogOrvixLink.SetVerbosity(ELogVerbosity::Warning);
		FOrvixLinkHub Hub;
		Hub.Startup();
		LogOrvixLink.SetVerbosity(ELogVerbosity::Log);
		EXPECT_TRUE(Log.GetLines().empty());
	}

	TEST(FOrvixLinkHubTest, ShutdownOfAnUnusedHubIsHarmlessTwice)
	{
		FOrvixLinkHub Hub;
		Hub.Shutdown();
		Hub.Shutdown();
		EXPECT_EQ(Hub.Receiver.GetBoundPort(), 0);
		EXPECT_TRUE(Hub.Receiver.GetError().empty());
	}
}

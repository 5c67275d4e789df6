#include "Core/Ndi/NdiReceiveRuntime.h"
#include "Core/Ndi/NdiRuntimeSearch.h"
#include "Core/Platform/ProcessEnvironment.h"
#include "Host/ChildProcess.h"
#include "Support/NdiTestRuntime.h"

#include <gtest/gtest.h>

namespace Orvix
{
	// The record is process-wide and final, so each case runs in a fresh process: two threads
	// load at once, then the search is pointed at a working runtime and asked again. The
	// stand-in counts NDIlib_initialize: once for one load. Each outcome's text and count within
	// a process is NdiReceiveRuntimeTest's table.
	TEST(NdiReceiveRuntimeProcessTest, TwoThreadsLoadOnceAndTheOutcomeIsFinal)
	{
		ORVIX_SKIP_UNLESS_NDI_STAND_IN("its fault hooks and initialize counter");
		struct FCase
		{
			const char* Name;
			const char* RuntimeFolder;
			const char* Fail;
			std::string Expected;
			const char* InitializeCalls;
		};
		const std::vector<FCase> Cases = {
			{"Ready", ORVIX_TEST_NDI_STANDIN_DIR, "", "ready", "1"},
			{"InitializeFails", ORVIX_TEST_NDI_STANDIN_DIR, "initialize", NdiRuntimeStartFailedText(), "1"},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			SetProcessEnvironment("NDI_RUNTIME_DIR_V6", Case.RuntimeFolder);
			SetProcessEnvironment("ORVIX_NDI_FAIL", Case.Fail);
			Host::FChildProcess Peer;
			std::string Error;
			ASSERT_TRUE(Peer.Start(ORVIX_TEST_NDI_PEER, {"load", Case.Expected, Case.InitializeCalls, ORVIX_TEST_NDI_STANDIN_DIR}, Error))
				<< Error;
			EXPECT_EQ(Peer.Wait(30000), 0);
		}
		SetProcessEnvironment("ORVIX_NDI_FAIL", "");
	}

	TEST(NdiReceiveRuntimeProcessTest, NothingFoundIsFinalToo)
	{
		SetProcessEnvironment("NDI_RUNTIME_DIR_V6", "");
		SetProcessEnvironment("NDI_RUNTIME_DIR_V5", "");
		if (!FindNdiRuntimeLibrary().empty())
		{
			GTEST_SKIP() << "an NDI runtime is installed on this machine";
		}
		Host::FChildProcess Peer;
		std::string Error;
		ASSERT_TRUE(Peer.Start(ORVIX_TEST_NDI_PEER, {"load", NdiRuntimeNotFoundText(), "-1", ORVIX_TEST_NDI_STANDIN_DIR}, Error)) << Error;
		EXPECT_EQ(Peer.Wait(30000), 0);
	}
}

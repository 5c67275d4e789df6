/*
 * Runs the program named by ORVIX_TEST_ORVIX_LINK as a child process with "ndi" arguments and
 * checks its exit code: 0 on success, 1 when the runtime in NDI_RUNTIME_DIR_V6 cannot do the task,
 * 2 for bad usage. The runtime variables are set in this process before each child starts.
 */
#include "Core/Ndi/NdiRuntimeSearch.h"
#include "Core/Platform/ProcessEnvironment.h"
#include "Host/ChildProcess.h"

#include <gtest/gtest.h>

#ifdef ORVIX_TEST_ORVIX_LINK
namespace Orvix
{
	namespace
	{
		int RunOrvixLink(const std::vector<std::string>& Arguments)
		{
			Host::FChildProcess Command;
			std::string Error;
			// EXPECT, not ASSERT, because a fatal assertion cannot return from a function that
			// returns int.
			EXPECT_TRUE(Command.Start(ORVIX_TEST_ORVIX_LINK, Arguments, Error)) << Error;
			return Command.Wait(30000);
		}
	}

	// On a machine with no runtime and no variable, the command falls back to its stand-in.
	TEST(OrvixLinkNdiTest, WorksWithNoSetupThroughItsStandIn)
	{
		SetProcessEnvironment("NDI_RUNTIME_DIR_V6", "");
		SetProcessEnvironment("NDI_RUNTIME_DIR_V5", "");
		if (!FindNdiRuntimeLibrary().empty())
		{
			GTEST_SKIP() << "an NDI runtime is installed on this machine";
		}
		EXPECT_EQ(RunOrvixLink({"ndi", "doctor"}), 0);
		EXPECT_EQ(RunOrvixLink({"ndi", "list", "--seconds", "0.2"}), 0);
	}

	TEST(OrvixLinkNdiTest, SetVariableIsRespectedEvenWhenItFails)
	{
		SetProcessEnvironment("NDI_RUNTIME_DIR_V6", ORVIX_TEST_NDI_SENDONLY_DIR);
		EXPECT_EQ(RunOrvixLink({"ndi", "list", "--seconds", "0.2"}), 1) << "the send-only runtime cannot list";
		EXPECT_EQ(RunOrvixLink({"ndi", "doctor"}), 1);
		// Cleared again so later tests in this process do not inherit it; the EXPECT failures
		// above do not stop the test before this line.
		SetProcessEnvironment("NDI_RUNTIME_DIR_V6", "");
	}

	TEST(OrvixLinkNdiTest, BadUsageExitsWithTwo)
	{
		EXPECT_EQ(RunOrvixLink({"ndi"}), 2);
		EXPECT_EQ(RunOrvixLink({"ndi", "nonsense"}), 2);
		EXPECT_EQ(RunOrvixLink({"ndi", "list", "--seconds", "0"}), 2);
		EXPECT_EQ(RunOrvixLink({"ndi", "list", "--help"}), 0);
	}
}
#endif

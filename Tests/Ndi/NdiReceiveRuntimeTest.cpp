/*
 * Checks what LoadNdiReceiveRuntime leaves in a record for each way loading can end: ready, loaded
 * but not started, or not loaded. Each case also checks the error text the user sees and how often
 * the runtime's initialize entry ran. A send-only build must still load and keep its send entries.
 */
#include "Core/Ndi/NdiReceiveRuntime.h"

#include "Core/Ndi/NdiRuntimeSearch.h"
#include "Core/Platform/DynamicLibrary.h"
#include "Core/Platform/ProcessEnvironment.h"

#include "Support/NdiRuntimeLibraryIn.h"
#include "Support/NdiTestRuntime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Orvix
{
	// Each case loads into a record of its own: the process-wide one is tested across processes.
	TEST(NdiReceiveRuntimeTest, LoadOutcomes)
	{
		ORVIX_SKIP_UNLESS_NDI_STAND_IN("its fault hooks");
		const std::filesystem::path NotALibrary = std::filesystem::temp_directory_path() / "orvix-ndi-not-a-library.dll";
		// A text file with a library's extension, so the file exists but cannot be loaded.
		std::ofstream(NotALibrary) << "not a library";
		struct FCase
		{
			const char* Name;
			std::string Path;
			const char* Fail;
			bool bReady;
			std::string Error;
			bool bLoaded; // the library stays loaded
			int InitializeCalls; // by this load: never for a runtime missing a receive entry
		};
		const std::string Full = Testing::NdiRuntimeLibraryIn(ORVIX_TEST_NDI_STANDIN_DIR);
		const std::string SendOnly = Testing::NdiRuntimeLibraryIn(ORVIX_TEST_NDI_SENDONLY_DIR);
		const std::string Missing = Testing::NdiRuntimeLibraryIn("/nonexistent-orvix-folder");
		const std::vector<FCase> Cases = {
			{"FullStandInIsReady", Full, "", true, "", true, 1},
			{"MissingReceiveEntryIsNeverInitialised", SendOnly, "", false,
				"The NDI runtime could not start (old version? install NDI Tools 6)", true, 0},
			{"InitializeSaysNo", Full, "initialize", false, "The NDI runtime could not start (old version? install NDI Tools 6)", true, 1},
			{"NothingFoundNamesTheDownload", "", "", false, "NDI runtime not found: install the free NDI Tools (https://ndi.video/tools/)",
				false, 0},
			{"MissingFileCouldNotLoad", Missing, "", false, "Could not load " + Missing, false, 0},
			{"NotALibraryCouldNotLoad", NotALibrary.string(), "", false, "Could not load " + NotALibrary.string(), false, 0},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			// ORVIX_NDI_FAIL names an entry the test runtime makes fail; it is empty for no fault
			// and is cleared after the loop so later tests run without it.
			SetProcessEnvironment("ORVIX_NDI_FAIL", Case.Fail);
			const int CallsBefore = Testing::StandInInitializeCalls(Case.Path);
			FNdiReceiveRuntime Record;
			LoadNdiReceiveRuntime(Record, Case.Path);
			EXPECT_EQ(Record.bReady, Case.bReady);
			EXPECT_EQ(Record.Error, Case.Error);
			EXPECT_EQ(Record.DllHandle != nullptr, Case.bLoaded);
			// The receive capture entry is found whenever the full library loads, even when
			// initialize is made to fail.
			EXPECT_EQ(Record.RecvCaptureV2 != nullptr, Case.bReady || std::string(Case.Fail) == "initialize");
			// The call count is checked only when the counter reads non-negative, so the cases
			// without a readable counter skip it.
			if (CallsBefore >= 0)
			{
				EXPECT_EQ(Testing::StandInInitializeCalls(Case.Path) - CallsBefore, Case.InitializeCalls);
			}
		}
		SetProcessEnvironment("ORVIX_NDI_FAIL", "");
	}

	TEST(NdiReceiveRuntimeTest, SendOnlyRuntimeStillLoadsItsSendEntries)
	{
		ORVIX_SKIP_UNLESS_NDI_STAND_IN("its send-only build");
		FNdiReceiveRuntime Record;
		LoadNdiReceiveRuntime(Record, Testing::NdiRuntimeLibraryIn(ORVIX_TEST_NDI_SENDONLY_DIR));
		ASSERT_NE(Record.DllHandle, nullptr);
		EXPECT_NE(Record.Initialize, nullptr);
		EXPECT_EQ(Record.RecvCreateV3, nullptr);
		EXPECT_NE(FDynamicLibrary::GetExport(Record.DllHandle, "NDIlib_send_create"), nullptr);
	}
}

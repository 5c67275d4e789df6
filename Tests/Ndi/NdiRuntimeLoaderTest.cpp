/*
 * Checks LoadNdiRuntime's outcome for the send-side record, that it looks up every entry even when
 * one is missing, and the error text for each result. ExpectOutcomes runs a table against any
 * record type. It checks the result and the path, that a handle is kept only when the library
 * itself loaded, and that a system reason is given only when loading failed.
 */
#include "Core/Ndi/NdiRuntimeLoader.h"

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
	namespace
	{
		struct FLoadCase
		{
			const char* Name;
			std::string Path;
			const char* Fail;
			ENdiRuntimeLoadResult Result;
			int InitializeCalls; // by this load
		};

		template <typename RecordType>
		void ExpectOutcomes(const std::vector<FLoadCase>& Cases)
		{
			for (const FLoadCase& Case : Cases)
			{
				SCOPED_TRACE(Case.Name);
				SetProcessEnvironment("ORVIX_NDI_FAIL", Case.Fail);
				const int CallsBefore = Testing::StandInInitializeCalls(Case.Path);
				RecordType Record;
				const FNdiRuntimeLoad Load = LoadNdiRuntime(Case.Path, Record);
				EXPECT_EQ(Load.Result, Case.Result);
				EXPECT_EQ(Load.Path, Case.Path);
				// Started and NotStarted are the two results in which the library itself loaded.
				EXPECT_EQ(Load.Handle != nullptr,
					Case.Result == ENdiRuntimeLoadResult::Started || Case.Result == ENdiRuntimeLoadResult::NotStarted);
				// Only NotLoaded carries a system reason; a missing runtime, NotFound, gives none.
				EXPECT_EQ(Load.SystemReason.empty(), Case.Result != ENdiRuntimeLoadResult::NotLoaded);
				if (CallsBefore >= 0)
				{
					EXPECT_EQ(Testing::StandInInitializeCalls(Case.Path) - CallsBefore, Case.InitializeCalls);
				}
			}
			SetProcessEnvironment("ORVIX_NDI_FAIL", "");
		}
	}

	// The receive side's outcomes are NdiReceiveRuntimeTest's table.
	TEST(NdiRuntimeLoaderTest, SendSideOutcomes)
	{
		ORVIX_SKIP_UNLESS_NDI_STAND_IN("its fault hooks and initialize counter");
		const std::string Full = Testing::NdiRuntimeLibraryIn(ORVIX_TEST_NDI_STANDIN_DIR);
		const std::string SendOnly = Testing::NdiRuntimeLibraryIn(ORVIX_TEST_NDI_SENDONLY_DIR);
		ExpectOutcomes<FNdiSendFunctions>({
			{"FullStandInStarts", Full, "", ENdiRuntimeLoadResult::Started, 1},
			{"SendOnlyStandInStarts", SendOnly, "", ENdiRuntimeLoadResult::Started, 1},
			{"InitializeSaysNo", Full, "initialize", ENdiRuntimeLoadResult::NotStarted, 1},
			{"NothingFound", "", "", ENdiRuntimeLoadResult::NotFound, 0},
		});
	}

	TEST(NdiRuntimeLoaderTest, EveryEntryIsLookedUpEvenWhenOneIsMissing)
	{
		ORVIX_SKIP_UNLESS_NDI_STAND_IN("its send-only build");
		FNdiReceiveRuntime Record;
		// Loading the send-only build into a receive record gives NotStarted. The handle is
		// stored, the entries present are filled and the missing ones stay null. The record's
		// error stays empty, whereas the receive test expects LoadNdiReceiveRuntime to set one.
		const FNdiRuntimeLoad Load = LoadNdiRuntime(Testing::NdiRuntimeLibraryIn(ORVIX_TEST_NDI_SENDONLY_DIR), Record);
		ASSERT_EQ(Load.Result, ENdiRuntimeLoadResult::NotStarted);
		EXPECT_EQ(Record.DllHandle, Load.Handle);
		EXPECT_NE(Record.Initialize, nullptr);
		EXPECT_EQ(Record.FindCreateV2, nullptr);
		EXPECT_EQ(Record.RecvFreeVideoV2, nullptr);
		EXPECT_FALSE(Record.bReady);
		EXPECT_TRUE(Record.Error.empty());
	}

	TEST(NdiRuntimeLoaderTest, ErrorTexts)
	{
		// Only Result and Path feed the text: NotLoaded names the path, and Started gives an empty
		// text.
		FNdiRuntimeLoad Load;
		Load.Path = "/opt/ndi/libndi.so.6";
		const struct
		{
			ENdiRuntimeLoadResult Result;
			std::string Text;
		} Cases[] = {
			{ENdiRuntimeLoadResult::Started, ""},
			{ENdiRuntimeLoadResult::NotFound, "NDI runtime not found: install the free NDI Tools (https://ndi.video/tools/)"},
			{ENdiRuntimeLoadResult::NotLoaded, "Could not load /opt/ndi/libndi.so.6"},
			{ENdiRuntimeLoadResult::NotStarted, "The NDI runtime could not start (old version? install NDI Tools 6)"},
		};
		for (const auto& Case : Cases)
		{
			Load.Result = Case.Result;
			EXPECT_EQ(NdiRuntimeLoadErrorText(Load), Case.Text);
		}
	}
}

/*
 * Checks how the Windows and Linux candidate lists for the NDI runtime library are built from two
 * environment variables and fixed install folders, and how the first existing candidate is picked.
 * Environment lookups are faked with a map, and file existence with a set of paths, so no case
 * touches the real environment or disk. BuildNdiRuntimeCandidates first yields the whole ordered
 * list. PickNdiRuntimeLibrary then walks that list with the existence test and returns the first
 * hit, or an empty string when none exists.
 */
#include "Core/Ndi/NdiRuntimeSearch.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace Orvix
{
	namespace
	{
		using FEnvironment = std::map<std::string, std::string>;

		// The map is copied into the lambda, so the returned function stays valid after
		// Environment goes out of scope; a name not in the map gives nullopt.
		std::function<std::optional<std::string>(const char*)> LookUpIn(const FEnvironment& Environment)
		{
			return [Environment](const char* Name) -> std::optional<std::string> {
				const auto Found = Environment.find(Name);
				return Found == Environment.end() ? std::nullopt : std::optional<std::string>(Found->second);
			};
		}

		// Runs the whole Windows search, reporting a path as existing only when it is in Files;
		// Files is captured by reference, so it must outlive the call.
		std::string Search(const FEnvironment& Environment, const std::set<std::string>& Files)
		{
			return PickNdiRuntimeLibrary(BuildNdiRuntimeCandidates(ENdiRuntimeSystem::Windows, LookUpIn(Environment)),
				[&Files](const std::string& Path) { return Files.count(Path) > 0; });
		}

		// These must match the fixed candidates character for character, forward slashes included,
		// since the fake existence test compares whole strings.
		const char* const Runtime6 = "C:/Program Files/NDI/NDI 6 Runtime/v6/Processing.NDI.Lib.x64.dll";
		const char* const Tools5 = "C:/Program Files/NDI/NDI 5 Tools/Runtime/Processing.NDI.Lib.x64.dll";
	}

	TEST(NdiRuntimeSearchTest, WindowsCandidatesAreTheVariablesThenTheSixInstallPathsInOrder)
	{
		// A variable's candidate is its value plus the library name: D:/ndi6 gets a forward slash
		// added, while the V5 value already ends in a backslash and only the file name follows it.
		// V6 comes before V5, then six fixed folders, version 6 first.
		const std::vector<std::string> Expected = {
			"D:/ndi6/Processing.NDI.Lib.x64.dll",
			"D:\\ndi5\\Processing.NDI.Lib.x64.dll",
			"C:/Program Files/NDI/NDI 6 Runtime/v6/Processing.NDI.Lib.x64.dll",
			"C:/Program Files/NDI/NDI 6 Tools/Runtime/Processing.NDI.Lib.x64.dll",
			"C:/Program Files/NDI/NDI 6 SDK/Bin/x64/Processing.NDI.Lib.x64.dll",
			"C:/Program Files/NDI/NDI 5 Runtime/v5/Processing.NDI.Lib.x64.dll",
			"C:/Program Files/NDI/NDI 5 Tools/Runtime/Processing.NDI.Lib.x64.dll",
			"C:/Program Files/NDI/NDI 5 SDK/Bin/x64/Processing.NDI.Lib.x64.dll",
		};
		const FEnvironment Environment = {{"NDI_RUNTIME_DIR_V6", "D:/ndi6"}, {"NDI_RUNTIME_DIR_V5", "D:\\ndi5\\"}};
		EXPECT_EQ(BuildNdiRuntimeCandidates(ENdiRuntimeSystem::Windows, LookUpIn(Environment)), Expected);
	}

	TEST(NdiRuntimeSearchTest, VariableValueIsUsedUnchanged)
	{
		// Spaces and quotes are not trimmed; the value is joined to the separator and file name as
		// it stands.
		const FEnvironment Environment = {{"NDI_RUNTIME_DIR_V6", " \"D:/x\" "}};
		EXPECT_EQ(
			BuildNdiRuntimeCandidates(ENdiRuntimeSystem::Windows, LookUpIn(Environment)).front(), " \"D:/x\" /Processing.NDI.Lib.x64.dll");
	}

	TEST(NdiRuntimeSearchTest, PicksTheFirstExistingCandidate)
	{
		struct FCase
		{
			const char* Name;
			FEnvironment Environment;
			std::set<std::string> Files;
			std::string Expected;
		};
		// In EmptyVariableAddsNothing the empty V6 value yields no candidate, so neither the
		// root-relative nor the bare file name in Files is ever tested and the result is empty.
		const std::vector<FCase> Cases = {
			{"V6WinsOverInstalledRuntime", {{"NDI_RUNTIME_DIR_V6", "D:/mine"}}, {"D:/mine/Processing.NDI.Lib.x64.dll", Runtime6},
				"D:/mine/Processing.NDI.Lib.x64.dll"},
			{"MissingUnderV6FallsToV5", {{"NDI_RUNTIME_DIR_V6", "D:/empty"}, {"NDI_RUNTIME_DIR_V5", "D:/five"}},
				{"D:/five/Processing.NDI.Lib.x64.dll", Runtime6}, "D:/five/Processing.NDI.Lib.x64.dll"},
			{"OnlyNdi5ToolsGivesCandidateFive", {}, {Tools5}, Tools5},
			{"Runtime6BeforeTools5", {}, {Tools5, Runtime6}, Runtime6},
			{"EmptyVariableAddsNothing", {{"NDI_RUNTIME_DIR_V6", ""}}, {"/Processing.NDI.Lib.x64.dll", "Processing.NDI.Lib.x64.dll"}, ""},
			{"NothingInstalledGivesEmpty", {{"NDI_RUNTIME_DIR_V6", "D:/a"}, {"NDI_RUNTIME_DIR_V5", "D:/b"}}, {}, ""},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			EXPECT_EQ(Search(Case.Environment, Case.Files), Case.Expected);
		}
	}

	TEST(NdiRuntimeSearchTest, EmptyVariablesGiveOnlyTheSixFixedPaths)
	{
		// Empty values add nothing, which leaves exactly the six fixed folders, starting with the
		// version 6 runtime folder.
		const FEnvironment Environment = {{"NDI_RUNTIME_DIR_V6", ""}, {"NDI_RUNTIME_DIR_V5", ""}};
		const std::vector<std::string> Candidates = BuildNdiRuntimeCandidates(ENdiRuntimeSystem::Windows, LookUpIn(Environment));
		ASSERT_EQ(Candidates.size(), 6u);
		EXPECT_EQ(Candidates.front(), Runtime6);
	}

	TEST(NdiRuntimeSearchTest, EveryCandidateIsBuiltBeforeTheFirstTest)
	{
		int LookUps = 0;
		std::vector<std::string> Tested;
		// Every lookup returns D:/v, and exactly two lookups, one per variable, happen while
		// building; picking performs none.
		const auto Candidates = BuildNdiRuntimeCandidates(ENdiRuntimeSystem::Windows, [&LookUps](const char*) {
			++LookUps;
			return std::optional<std::string>("D:/v");
		});
		EXPECT_EQ(LookUps, 2);
		EXPECT_EQ(PickNdiRuntimeLibrary(Candidates,
					  [&Tested](const std::string& Path) {
						  Tested.push_back(Path);
						  // Only the second path tested reports as existing, so picking must stop
						  // there and return Candidates[1].
						  return Tested.size() == 2;
					  }),
			Candidates[1]);
		EXPECT_EQ(Tested.size(), 2u) << "the tests stop at the first hit";
	}

	TEST(NdiRuntimeSearchTest, LinuxUsesItsLibraryNamesAndFolders)
	{
		// On Linux the version is in the file name, libndi.so.6 under V6 and libndi.so.5 under V5.
		// Only the first three entries and the last are pinned; any entries in between are left
		// free.
		const FEnvironment Environment = {{"NDI_RUNTIME_DIR_V6", "/opt/ndi"}, {"NDI_RUNTIME_DIR_V5", "/opt/ndi5"}};
		const auto Candidates = BuildNdiRuntimeCandidates(ENdiRuntimeSystem::Linux, LookUpIn(Environment));
		ASSERT_GE(Candidates.size(), 4u);
		EXPECT_EQ(Candidates[0], "/opt/ndi/libndi.so.6");
		EXPECT_EQ(Candidates[1], "/opt/ndi5/libndi.so.5");
		EXPECT_EQ(Candidates[2], "/usr/local/lib/libndi.so.6");
		EXPECT_EQ(Candidates.back(), "/usr/lib/x86_64-linux-gnu/libndi.so.5");
	}

	TEST(NdiRuntimeSearchTest, FindsTheStandInThroughTheV6Variable)
	{
		// Uses the current platform and the real existence check, with only V6 set to
		// ORVIX_TEST_NDI_STANDIN_DIR, so the library found must be the first candidate built from
		// it.
		const std::vector<std::string> Candidates = BuildNdiRuntimeCandidates(CurrentNdiRuntimeSystem(), [](const char* Name) {
			return std::string(Name) == "NDI_RUNTIME_DIR_V6" ? std::optional<std::string>(ORVIX_TEST_NDI_STANDIN_DIR) : std::nullopt;
		});
		const std::string Found = PickNdiRuntimeLibrary(Candidates, NdiRuntimeFileExists);
		EXPECT_EQ(Found, Candidates.front());
	}
}

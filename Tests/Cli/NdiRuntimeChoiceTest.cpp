/*
 * Tests ChooseNdiRuntime and MakeNdiRuntimeNote: which runtime library the NDI_RUNTIME_DIR_V6 and
 * NDI_RUNTIME_DIR_V5 variables choose, and the note that tells the user why. The fixture saves
 * both variables in SetUp and writes them back in TearDown, where an unset variable comes back as
 * an empty string. PointAtFolder makes a folder, points a variable at it, asks
 * BuildNdiRuntimeCandidates for the library path that this variable alone would give, and writes
 * an empty file there when asked. The note test builds FNdiRuntimeChoice values by hand and
 * compares each note with its expected text.
 */
#include "Cli/Ndi/NdiRuntimeChoice.h"

#include "Core/Ndi/NdiRuntimeSearch.h"
#include "Core/Platform/ProcessEnvironment.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace Orvix::Cli
{
	namespace
	{
		// The search only looks for the file, so an empty file under the runtime's name will do.
		class FNdiRuntimeChoiceTest : public testing::Test
		{
		protected:
			void SetUp() override
			{
				Previous[0] = GetProcessEnvironment("NDI_RUNTIME_DIR_V6");
				Previous[1] = GetProcessEnvironment("NDI_RUNTIME_DIR_V5");
			}

			void TearDown() override
			{
				SetProcessEnvironment("NDI_RUNTIME_DIR_V6", Previous[0].value_or(""));
				SetProcessEnvironment("NDI_RUNTIME_DIR_V5", Previous[1].value_or(""));
			}

			// The folder for Variable, holding a runtime file when bWithRuntime; the file's path.
			std::string PointAtFolder(const char* Variable, const char* Name, bool bWithRuntime)
			{
				const std::filesystem::path Folder = Temp.Get() / Name;
				std::filesystem::create_directories(Folder);
				SetProcessEnvironment(Variable, Folder.string());
				// The lookup answers only for Variable, so the real environment plays no part. The
				// first candidate is taken as the library path in Folder.
				const std::string Library = BuildNdiRuntimeCandidates(CurrentNdiRuntimeSystem(), [&](const char* Asked) {
					return std::string(Asked) == Variable ? std::optional<std::string>(Folder.string()) : std::nullopt;
				}).front();
				if (bWithRuntime)
				{
					// Writes an empty file at the library's path, given relative to Temp.
					Temp.WriteFile(std::filesystem::path(Library).lexically_relative(Temp.Get()), "");
				}
				return Library;
			}

			Testing::FTempDir Temp;
			std::optional<std::string> Previous[2];
		};
	}

	// A variable the user set is named with the library it chose, never called "no runtime installed".
	TEST_F(FNdiRuntimeChoiceTest, SaysWhichVariableChoseWhichLibrary)
	{
		// V5 is cleared, so only V6 can choose.
		SetProcessEnvironment("NDI_RUNTIME_DIR_V5", "");
		const std::string V6Library = PointAtFolder("NDI_RUNTIME_DIR_V6", "six", true);
		FNdiRuntimeChoice Choice = ChooseNdiRuntime();
		EXPECT_EQ(Choice.Path, V6Library);
		EXPECT_EQ(Choice.ChosenBy, "NDI_RUNTIME_DIR_V6");
		EXPECT_FALSE(Choice.bFellBackToStandIn);
		EXPECT_EQ(Choice.Note, "NDI_RUNTIME_DIR_V6 chose " + V6Library);

		// V6 now points at a folder with no runtime, so the choice moves on to V5.
		PointAtFolder("NDI_RUNTIME_DIR_V6", "empty", false);
		const std::string V5Library = PointAtFolder("NDI_RUNTIME_DIR_V5", "five", true);
		Choice = ChooseNdiRuntime();
		EXPECT_EQ(Choice.ChosenBy, "NDI_RUNTIME_DIR_V5");
		EXPECT_EQ(Choice.Note, "NDI_RUNTIME_DIR_V5 chose " + V5Library);
	}

	TEST(NdiRuntimeNoteTest, NamesTheChooserAndTheLibrary)
	{
		struct FCase
		{
			const char* Name;
			FNdiRuntimeChoice Choice;
			std::string Note;
		};
		// Make sets the five fields that the cases vary.
		auto Make = [](const char* Path, bool bStandIn, bool bFellBack, const char* ChosenBy, const char* Without) {
			FNdiRuntimeChoice Choice;
			Choice.Path = Path;
			Choice.bStandIn = bStandIn;
			Choice.bFellBackToStandIn = bFellBack;
			Choice.ChosenBy = ChosenBy;
			Choice.VariablesWithoutRuntime = Without;
			return Choice;
		};
		const FCase Cases[] = {
			{"NothingInstalled", Make("/b/ndi-standin/libndi.so.6", true, true, "", ""),
				"No NDI runtime installed: using the stand-in runtime beside orvix-link (/b/ndi-standin/libndi.so.6)"},
			{"VariableAtTheStandIn", Make("/b/ndi-standin/libndi.so.6", true, false, "NDI_RUNTIME_DIR_V6", ""),
				"NDI_RUNTIME_DIR_V6 chose /b/ndi-standin/libndi.so.6 (the stand-in runtime beside orvix-link)"},
			{"VariableAtARuntime", Make("/opt/ndi/libndi.so.5", false, false, "NDI_RUNTIME_DIR_V5", ""),
				"NDI_RUNTIME_DIR_V5 chose /opt/ndi/libndi.so.5"},
			{"VariableAtNothing", Make("/usr/lib/libndi.so.6", false, false, "", "NDI_RUNTIME_DIR_V6"),
				"NDI_RUNTIME_DIR_V6 set, but no runtime there: using /usr/lib/libndi.so.6"},
			{"VariablesAtNothingAndNoneInstalled", Make("", false, false, "", "NDI_RUNTIME_DIR_V6, NDI_RUNTIME_DIR_V5"),
				"NDI_RUNTIME_DIR_V6, NDI_RUNTIME_DIR_V5 set, but no runtime there: using no NDI runtime"},
			{"InstalledRuntimeNeedsNoNote", Make("/usr/lib/libndi.so.6", false, false, "", ""), ""},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			EXPECT_EQ(MakeNdiRuntimeNote(Case.Choice), Case.Note);
		}
	}
}

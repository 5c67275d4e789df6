/*
 * Checks that ndi source and ndi view refuse malformed options with exit 2 and answer --help with
 * exit 0, all through RunCommandLine in process.
 */
#include "Cli/Subcommand.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace Orvix::Cli
{
	namespace
	{
		struct FUsageCase
		{
			const char* Name;
			std::vector<const char*> Args;
			int ExitCode;
		};

		// Refused before any NDI use, so no runtime is needed.
		TEST(NdiTalentCommandsTest, BadOptionsExitWithTwoAndHelpWithZero)
		{
			// Sizes are bounded on both sides: 15 wide is too small and 7681 too wide. A size must
			// be exactly WxH with nothing after it.
			const FUsageCase Cases[] = {
				{"SourceWithoutName", {"ndi", "source"}, 2},
				{"SourceEmptyName", {"ndi", "source", "--name", ""}, 2},
				{"SourceTooSmall", {"ndi", "source", "--name", "T", "--size", "15x16"}, 2},
				{"SourceTooWide", {"ndi", "source", "--name", "T", "--size", "7681x100"}, 2},
				{"SourceSizeNotWxH", {"ndi", "source", "--name", "T", "--size", "1920"}, 2},
				{"SourceSizeTrailing", {"ndi", "source", "--name", "T", "--size", "64x64x"}, 2},
				{"SourceUnknownAlpha", {"ndi", "source", "--name", "T", "--alpha", "linear"}, 2},
				{"SourceRateZero", {"ndi", "source", "--name", "T", "--rate", "0"}, 2},
				{"SourceNegativeSeconds", {"ndi", "source", "--name", "T", "--seconds", "-1"}, 2},
				{"SourceHelp", {"ndi", "source", "--help"}, 0},
				{"ViewWithoutSource", {"ndi", "view"}, 2},
				{"ViewEmptySource", {"ndi", "view", "--source", ""}, 2},
				{"ViewNoFrames", {"ndi", "view", "--source", "T", "--frames", "0"}, 2},
				{"ViewAlphaNone", {"ndi", "view", "--source", "T", "--alpha", "none"}, 2},
				{"ViewHelp", {"ndi", "view", "--help"}, 0},
			};
			for (const FUsageCase& Case : Cases)
			{
				SCOPED_TRACE(Case.Name);
				std::ostringstream Out;
				std::ostringstream Err;
				EXPECT_EQ(RunCommandLine(Case.Args, Out, Err), Case.ExitCode) << Err.str();
				// Err must be empty exactly when the exit code is 0. Help leaves Err untouched,
				// while every refusal explains itself there.
				EXPECT_EQ(Case.ExitCode == 0, Err.str().empty()) << Err.str();
			}
		}
	}
}

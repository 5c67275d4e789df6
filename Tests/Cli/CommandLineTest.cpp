/*
 * Runs RunCommandLine on argument lists that end in help or in a usage error, and checks the exit
 * code and which stream was written. Help exits 0 with text on Out and nothing on Err. A usage
 * error exits 2 with a message on Err and nothing on Out. A demo project that does not exist exits
 * 1.
 */
#include "Cli/Subcommand.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace Orvix::Cli
{
	namespace
	{
		// One command line: a name for the trace, the arguments starting at the command, and the
		// exit code expected.
		struct FExitCase
		{
			const char* Name;
			std::vector<const char*> Args;
			int ExitCode;
		};

		// Every case ends before any socket, runtime or session is opened.
		TEST(CommandLineTest, EveryCommandExitsZeroOneOrTwo)
		{
			// Each value case sits just outside what its option takes. Examples are port 70000 or
			// 0, camera 256, zero frames, zero list seconds and negative demo seconds.
			const FExitCase Cases[] = {
				{"NoCommand", {}, 2},
				{"UnknownCommand", {"bogus"}, 2},
				{"TopHelp", {"--help"}, 0},
				{"PlayUnknownOption", {"play", "--bogus"}, 2},
				{"PlayZeroFrames", {"play", "--frames", "0"}, 2},
				{"PlayFramesWithoutValue", {"play", "--frames"}, 2},
				{"PlayWindowNotWxH", {"play", "--window", "big"}, 2},
				{"PlayHelp", {"play", "--help"}, 0},
				{"MonitorPortAboveRange", {"monitor", "--port", "70000"}, 2},
				{"MonitorPortZero", {"monitor", "--port", "0"}, 2},
				{"MonitorPortNotANumber", {"monitor", "--port", "forty"}, 2},
				{"MonitorHelp", {"monitor", "--help"}, 0},
				{"SendCameraAboveRange", {"send", "--camera", "256"}, 2},
				{"SendToWithoutPort", {"send", "--to", "127.0.0.1"}, 2},
				{"SendRawNotHex", {"send", "--raw", "zz"}, 2},
				{"DecodeUnknownOption", {"decode", "--bogus"}, 2},
				{"SettingsUnknownOption", {"settings", "--bogus"}, 2},
				{"SettingsSetWithoutValue", {"settings", "--set"}, 2},
				{"DemoNegativeSeconds", {"demo", "--seconds", "-1"}, 2},
				{"DemoMissingProject", {"demo", "--project", "/nonexistent/orvix-link-project"}, 1},
				{"NdiNoCommand", {"ndi"}, 2},
				{"NdiUnknownCommand", {"ndi", "bogus"}, 2},
				{"NdiHelp", {"ndi", "--help"}, 0},
				{"NdiListSecondsZero", {"ndi", "list", "--seconds", "0"}, 2},
				{"NdiListUnknownOption", {"ndi", "list", "--bogus"}, 2},
				{"NdiDoctorUnknownOption", {"ndi", "doctor", "--bogus"}, 2},
				{"NdiDoctorHelp", {"ndi", "doctor", "--help"}, 0},
			};
			for (const FExitCase& Case : Cases)
			{
				SCOPED_TRACE(Case.Name);
				std::ostringstream Out;
				std::ostringstream Err;
				EXPECT_EQ(RunCommandLine(Case.Args, Out, Err), Case.ExitCode) << Err.str();
				// Help is data on standard output; a mistake says what it was on standard error.
				EXPECT_EQ(Case.ExitCode == 0, Err.str().empty()) << Err.str();
				EXPECT_EQ(Case.ExitCode == 0, !Out.str().empty()) << Out.str();
			}
		}

		TEST(CommandLineTest, AUsageErrorNamesTheCommandAndTheOption)
		{
			std::ostringstream Out;
			std::ostringstream Err;
			ASSERT_EQ(RunCommandLine(std::vector<const char*>{"monitor", "--port", "70000"}, Out, Err), 2);
			EXPECT_NE(Err.str().find("--port"), std::string::npos) << Err.str();
			// The refused port must be caught before any socket is opened, whose failure text asks
			// whether another program uses the port.
			EXPECT_EQ(Err.str().find("another program uses it?"), std::string::npos) << "refused before any socket is opened";

			std::ostringstream WindowErr;
			ASSERT_EQ(RunCommandLine(std::vector<const char*>{"play", "--window", "big"}, Out, WindowErr), 2);
			// The whole message is fixed: the command, the option, the quoted value and the range
			// of a side.
			EXPECT_EQ(WindowErr.str(), "orvix-link play: --window 'big' is not WxH with each side from 16 to 16384\n");
		}
	}
}

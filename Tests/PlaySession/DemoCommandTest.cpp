/*
 * Runs the demo subcommand end to end on a temporary project against the NDI test runtime. It then
 * checks the printed report and the PNG the command wrote. A second test checks that bad options
 * fail with an error naming the problem. The project's ini gives a free UDP port, a 480 x 270
 * output and a random NDI name.
 */
#include "Cli/PngFile.h"
#include "Cli/Subcommand.h"
#include "Core/Platform/ProcessEnvironment.h"
#include "Core/Platform/StringFormat.h"
#include "Support/Loopback.h"
#include "Support/NdiStandInApi.h"
#include "Support/NdiTestRuntime.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace Orvix
{
	TEST(DemoCommandTest, WritesTheReceivedPictureWithBothTalentsInIt)
	{
		Testing::UseFreshAnnouncementFolder();
		// The runtime folder is set in the process environment before the command runs, so the
		// demo loads the test runtime.
		SetProcessEnvironment("NDI_RUNTIME_DIR_V6", Testing::NdiTestRuntimeDir());
		Testing::FTempDir Project;
		Project.WriteFile("Config/DefaultGame.ini",
			Printf("[/Script/OrvixLink.OrvixLinkSettings]\nPort=%d\nNdiName=Orvix Demo Test %u\nOutputWidth=480\nOutputHeight=270\n",
				Testing::FindFreeUdpPort(), std::random_device()()));
		const std::string PngPath = (Project.Get() / "picture.png").string();
		const std::string ProjectPath = Project.Get().string();
		const char* Args[] = {"demo", "--project", ProjectPath.c_str(), "--seconds", "1", "--out", PngPath.c_str()};
		std::ostringstream Out;
		std::ostringstream Err;
		ASSERT_EQ(Cli::RunCommandLine(Args, Out, Err), 0) << Out.str() << Err.str();

		const std::string Text = Out.str();
		EXPECT_NE(Text.find("Wrote " + PngPath + " (480 x 270)"), std::string::npos) << Text;
		EXPECT_NE(Text.find("First picture received over NDI"), std::string::npos) << Text;
		EXPECT_NE(Text.find("  Following Orvix camera 1 (exact)"), std::string::npos) << Text;
		EXPECT_NE(Text.find("  Talent 1: Showing the talent (300 x 600)"), std::string::npos) << Text;
		EXPECT_NE(Text.find("  Talent 2: Showing the talent (300 x 600)"), std::string::npos) << Text;

		std::vector<uint8_t> Bgra;
		int32_t Width = 0;
		int32_t Height = 0;
		std::string Error;
		ASSERT_TRUE(Cli::ReadPngBgra(PngPath, Bgra, Width, Height, Error)) << Error;
		EXPECT_EQ(Width, 480);
		EXPECT_EQ(Height, 270);
		// The synthetic talents' shirts, drawn opaque as sent (a compressing runtime shifts colours).
		const int Tolerance = Testing::IsStandInNdiTestRuntime() ? 2 : 16;
		size_t Shirt = 0;
		// Counts pixels within Tolerance of the shirt colour, compared in B, G, R order against
		// 200, 90 and 40. More than 500 such pixels are required in the 480 x 270 picture.
		for (size_t Index = 0; Index < Bgra.size(); Index += 4)
		{
			Shirt += std::abs(Bgra[Index] - 200) <= Tolerance && std::abs(Bgra[Index + 1] - 90) <= Tolerance &&
				std::abs(Bgra[Index + 2] - 40) <= Tolerance;
		}
		EXPECT_GT(Shirt, 500u);
	}

	// Each case must return nonzero and write the named text to Err: a missing project folder, an
	// empty --out, or a negative --seconds.
	TEST(DemoCommandTest, BadOptionsAreClearErrors)
	{
		const struct
		{
			const char* Name;
			std::vector<const char*> Args;
			const char* Error;
		} Cases[] = {
			{"MissingProject", {"demo", "--project", "/nonexistent/orvix"}, "does not exist"},
			{"EmptyOut", {"demo", "--out", ""}, "--out"},
			{"NegativeSeconds", {"demo", "--seconds", "-1"}, "--seconds"},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			std::ostringstream Out;
			std::ostringstream Err;
			EXPECT_NE(Cli::RunCommandLine(Case.Args, Out, Err), 0);
			EXPECT_NE(Err.str().find(Case.Error), std::string::npos) << Err.str();
		}
	}
}

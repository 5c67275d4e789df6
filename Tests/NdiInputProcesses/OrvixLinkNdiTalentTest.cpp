#include "Cli/PngFile.h"
#include "Cli/Subcommand.h"
#include "Core/Platform/ProcessEnvironment.h"
#include "Host/ChildProcess.h"
#include "Host/Talent/SyntheticTalent.h"
#include "Support/NdiStandInApi.h"
#include "Support/NdiTestRuntime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace Orvix
{
	namespace
	{
		// "ndi source" in its own process, "ndi view" in this one: the picture a talent card
		// would get, premultiplied as the host sends it, written as PNG with its bytes as received.
		TEST(OrvixLinkNdiTalentTest, ViewWritesWhatSourceSends)
		{
			const std::string Folder = Testing::UseFreshAnnouncementFolder();
			SetProcessEnvironment("NDI_RUNTIME_DIR_V6", Testing::NdiTestRuntimeDir());
			Host::FChildProcess Source;
			std::string Error;
			ASSERT_TRUE(Source.Start(ORVIX_TEST_ORVIX_LINK,
				{"ndi", "source", "--name", "Orvix Talent 4", "--size", "320x180", "--rate", "60", "--seconds", "30"}, Error))
				<< Error;

			const std::string PngPath = (std::filesystem::path(Folder) / "talent.png").string();
			const char* Args[] = {"ndi", "view", "--source", "(orvix talent 4)", "--frames", "10", "--out", PngPath.c_str(), "--json"};
			std::ostringstream Out;
			std::ostringstream Err;
			ASSERT_EQ(Cli::RunCommandLine(Args, Out, Err), 0) << Err.str();

			const nlohmann::json Result = nlohmann::json::parse(Out.str());
			EXPECT_EQ(Result["width"], 320);
			EXPECT_EQ(Result["height"], 180);
			EXPECT_EQ(Result["frames"], 10);
			EXPECT_GT(Result["frame_rate"].get<double>(), 20.0);
			EXPECT_GT(Result["transparent_share"].get<double>(), 0.5);
			EXPECT_GT(Result["soft_edge_share"].get<double>(), 0.0);
			EXPECT_EQ(Result["alpha"], "premultiplied");

			std::vector<uint8_t> Bgra;
			int32_t Width = 0;
			int32_t Height = 0;
			ASSERT_TRUE(Cli::ReadPngBgra(PngPath, Bgra, Width, Height, Error)) << Error;
			ASSERT_EQ(Width, 320);
			ASSERT_EQ(Height, 180);
			// A compressing runtime lifts colour above alpha on the soft edge, most by up to 16 levels.
			const int Slack = Testing::IsStandInNdiTestRuntime() ? 0 : 16;
			size_t Soft = 0;
			size_t BrighterThanAlpha = 0;
			for (size_t Pixel = 0; Pixel < Bgra.size(); Pixel += 4)
			{
				const uint8_t Alpha = Bgra[Pixel + 3];
				Soft += Alpha > 0 && Alpha < 255;
				BrighterThanAlpha += (std::max)({Bgra[Pixel], Bgra[Pixel + 1], Bgra[Pixel + 2]}) > Alpha + Slack;
			}
			EXPECT_GT(Soft, 0u) << "the soft edge survives: alpha is neither dropped nor thresholded";
			// Measured beyond the slack on the real runtime: 0.2 % of this picture.
			const size_t Allowed = Testing::IsStandInNdiTestRuntime() ? 0 : Bgra.size() / 4 / 100;
			EXPECT_LE(BrighterThanAlpha, Allowed) << "premultiplied colour by default, written as received";
			EXPECT_GE(Host::FSyntheticTalent::ReadFrameNumber(Bgra.data(), Width, Height), 9u) << "ten frames of a counting source";

			Source.Kill();
			std::error_code Ignored;
			std::filesystem::remove_all(Folder, Ignored);
		}
	}
}

#include "Cli/PngFile.h"
#include "Core/Ndi/NdiRuntimeSearch.h"
#include "Core/Ndi/OrvixNdiInput.h"
#include "Core/Platform/StringFormat.h"
#include "Host/ChildProcess.h"
#include "Support/FreeUdpPort.h"
#include "Support/NdiStandInApi.h"
#include "Support/NdiTestRuntime.h"
#include "Support/PictureDifference.h"
#include "Support/RunCommand.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#ifdef ORVIX_TEST_ORVIX_LINK
namespace Orvix
{
	namespace
	{
		// Each sending command runs in a process of its own, one at a time, and is received in
		// this one, as a crew member's second machine would.
		class FNdiCommandsOnTheRuntimeTest : public ::testing::Test
		{
		protected:
			void SetUp() override
			{
				AnnouncementFolder = Testing::UseStandInRuntime(Testing::NdiTestRuntimeDir());
				// A random number in the name keeps sources from other runs on the same network
				// from matching, for example "Orvix Runtime Check 123456".
				Name = Printf("Orvix Runtime Check %u", std::random_device()());
			}

			void TearDown() override
			{
				std::error_code Ignored;
				// The error_code overload keeps TearDown from throwing when the folder is already
				// gone or cannot be removed.
				std::filesystem::remove_all(AnnouncementFolder, Ignored);
			}

			// "ndi view" of the source ending in "(SourceName)", its picture read into OutBgra.
			nlohmann::json View(const std::string& SourceName, const char* Alpha, std::vector<uint8_t>& OutBgra)
			{
				// The PNG goes into the test's temporary project directory, so it is cleaned up
				// along with it.
				const std::string PngPath = (Project.Get() / "view.png").string();
				// The source is matched by its parenthesised part only, so any host prefix
				// matches. The view takes 3 frames and gives up after 90 seconds.
				const Testing::FCommandResult Result = Testing::RunOrvixLink({"ndi", "view", "--source", "(" + SourceName + ")", "--frames",
					"3", "--timeout", "90", "--alpha", Alpha, "--out", PngPath, "--json"});
				EXPECT_EQ(Result.Exit, 0) << Result.Err;
				// On failure the helper returns an empty object and skips the PNG read. Callers
				// check empty() before reading any field.
				if (Result.Exit != 0)
				{
					return nlohmann::json::object();
				}
				int32_t Width = 0;
				int32_t Height = 0;
				std::string Error;
				// The PNG's own width and height are thrown away, because callers check the width
				// and height in the JSON.
				EXPECT_TRUE(Cli::ReadPngBgra(PngPath, OutBgra, Width, Height, Error)) << Error;
				return nlohmann::json::parse(Result.Out);
			}

			bool IsListed(const std::string& SourceName)
			{
				// The list runs for one second and prints one JSON event per line. Callers retry
				// if the source has not been announced yet.
				const Testing::FCommandResult Result = Testing::RunOrvixLink({"ndi", "list", "--seconds", "1", "--json"});
				std::istringstream Lines(Result.Out);
				for (std::string Line; std::getline(Lines, Line);)
				{
					const nlohmann::json Event = nlohmann::json::parse(Line, nullptr, false);
					const std::string Found = Event.value("name", "");
					const std::string Suffix = " (" + SourceName + ")";
					// The name must be strictly longer than " (SourceName)" so that a host part
					// comes before it, for example "HOST (Orvix Runtime Check 7 straight)".
					if (Event.value("event", "") == "found" && Found.size() > Suffix.size() &&
						Found.compare(Found.size() - Suffix.size(), Suffix.size(), Suffix) == 0)
					{
						return true;
					}
				}
				return false;
			}

			void WriteSettings(const std::string& Size)
			{
				// Size must contain 'x'. For "1920x1080", Cross is 4, which gives the width "1920"
				// and the height "1080".
				const size_t Cross = Size.find('x');
				// Each settings file gets a free UDP port and the test's NDI name, and play reads
				// them from the project.
				Project.WriteFile("Config/DefaultGame.ini",
					Printf("[/Script/OrvixLink.OrvixLinkSettings]\nPort=%d\nNdiName=%s\nOutputWidth=%s\nOutputHeight=%s\n",
						Testing::FindFreeUdpPort(), Name.c_str(), Size.substr(0, Cross).c_str(), Size.substr(Cross + 1).c_str()));
			}

			void CheckSourceWithEachAlpha(const char* Size, int32_t Width, int32_t Height, bool bCheckList)
			{
				// Each alpha mode gets its own source process with the mode added to its name, so
				// each view connects to a fresh source.
				for (const char* Alpha : {"premultiplied", "straight", "none"})
				{
					const std::string Label = std::string(Size) + " " + Alpha;
					SCOPED_TRACE(Label);
					const std::string SourceName = Name + " " + Alpha;
					Host::FChildProcess Source;
					std::string Error;
					ASSERT_TRUE(Source.Start(ORVIX_TEST_ORVIX_LINK,
						{"ndi", "source", "--name", SourceName, "--size", Size, "--rate", "59.94", "--alpha", Alpha, "--seconds", "300"},
						Error))
						<< Error;
					if (bCheckList)
					{
						bool bListed = false;
						// Up to ten one-second listings are tried. Only the first alpha mode is
						// checked, because bCheckList is cleared afterwards.
						for (int Attempt = 0; Attempt < 10 && !bListed; ++Attempt)
						{
							bListed = IsListed(SourceName);
						}
						EXPECT_TRUE(bListed) << "ndi list never showed " << SourceName;
						bCheckList = false;
					}

					std::vector<uint8_t> Bgra;
					const bool bStraight = std::string(Alpha) == "straight";
					// Only a straight source is viewed as straight. A source with no alpha is
					// viewed as premultiplied.
					const nlohmann::json Result = View(SourceName, bStraight ? "straight" : "premultiplied", Bgra);
					// The source is killed as soon as the view returns and before the checks, so
					// the next mode's source runs alone.
					Source.Kill();
					ASSERT_FALSE(Result.empty());
					EXPECT_EQ(Result["width"], Width);
					EXPECT_EQ(Result["height"], Height);
					// With no alpha, nothing may be transparent. The other modes must be more than
					// half transparent and have some soft edges.
					if (std::string(Alpha) == "none")
					{
						EXPECT_EQ(Result["transparent_share"].get<double>(), 0.0);
					}
					else
					{
						EXPECT_GT(Result["transparent_share"].get<double>(), 0.5);
						EXPECT_GT(Result["soft_edge_share"].get<double>(), 0.0);
					}
					// A figure, not a check: the rate depends on the machine's load.
					std::cout << "[ figure   ] ndi view of ndi source " << Label << " at 59.94: " << Result["frame_rate"].get<double>()
							  << " frames/s received\n";
				}
			}

			void CheckPlayPictureInEachFormat(const char* Size)
			{
				// One settings file serves all three formats, so every play process sends under
				// the same name.
				WriteSettings(Size);
				std::vector<uint8_t> First;
				for (const char* Format : {"PF_B8G8R8A8", "PF_R8G8B8A8", "PF_A2B10G10R10"})
				{
					SCOPED_TRACE(std::string(Size) + " " + Format);
					Host::FChildProcess Play;
					std::string Error;
					ASSERT_TRUE(Play.Start(ORVIX_TEST_ORVIX_LINK,
						{"play", "--project", Project.Get().string(), "--seconds", "300", "--window", Size, "--format", Format}, Error))
						<< Error;
					std::vector<uint8_t> Bgra;
					const nlohmann::json Result = View(Name, "premultiplied", Bgra);
					Play.Kill();
					ASSERT_FALSE(Result.empty());
					// The size is rebuilt from the JSON as "WxH" so that it can be compared with
					// the requested string, for example "640x360".
					EXPECT_EQ(std::to_string(Result["width"].get<int>()) + "x" + std::to_string(Result["height"].get<int>()), Size);
					// The first format's picture is the reference. Each later format must stay
					// within a mean of 4 and a 99th percentile of 16 in every channel.
					if (First.empty())
					{
						First = Bgra;
						continue;
					}
					const Testing::FPictureDifference Difference = Testing::ComparePictures(First, Bgra);
					for (size_t Channel = 0; Channel < 4; ++Channel)
					{
						SCOPED_TRACE(Channel);
						EXPECT_LE(Difference.Mean[Channel], 4.0);
						EXPECT_LE(Difference.P99[Channel], 16);
					}
				}
			}

			std::string AnnouncementFolder;
			std::string Name;
			Testing::FTempDir Project;
		};
	}

	TEST_F(FNdiCommandsOnTheRuntimeTest, DoctorFindsAndLoadsTheRuntime)
	{
		const Testing::FCommandResult Result = Testing::RunOrvixLink({"ndi", "doctor"});
		EXPECT_EQ(Result.Exit, 0) << Result.Out << Result.Err;
		// The doctor must report the library that FindNdiRuntimeLibrary chooses, followed directly
		// by "Load: ready".
		EXPECT_NE(Result.Out.find("Chosen: " + FindNdiRuntimeLibrary() + "\nLoad: ready"), std::string::npos) << Result.Out;
	}

	// Sizes a crew sends talents at, at 59.94 (sent as 60000/1001), with each way of carrying alpha;
	// one size a test, so each has the whole time limit of a test.
	TEST_F(FNdiCommandsOnTheRuntimeTest, SourceIsListedAndViewedAt1080pWithEachAlpha)
	{
		// Only this size checks the listing, because the source announcement is the same at every
		// size.
		CheckSourceWithEachAlpha("1920x1080", 1920, 1080, true);
	}

	TEST_F(FNdiCommandsOnTheRuntimeTest, SourceIsViewedAt2160pWithEachAlpha)
	{
		CheckSourceWithEachAlpha("3840x2160", 3840, 2160, false);
	}

	// Every back-buffer format the picture output sends from gives the same picture, at each size
	// (PF_FloatRGBA, HDR output, is refused with a warning instead).
	TEST_F(FNdiCommandsOnTheRuntimeTest, PlayPictureIsTheSameInEachBackBufferFormatAt640x360)
	{
		CheckPlayPictureInEachFormat("640x360");
	}

	TEST_F(FNdiCommandsOnTheRuntimeTest, PlayPictureIsTheSameInEachBackBufferFormatAt1280x720)
	{
		CheckPlayPictureInEachFormat("1280x720");
	}

	// The session ends on its own while a receiver takes its picture: frames are in flight to the
	// runtime when it stops, and it still exits cleanly.
	TEST_F(FNdiCommandsOnTheRuntimeTest, PlayEndsCleanlyWhileItsPictureIsTaken)
	{
		WriteSettings("640x360");
		Host::FChildProcess Play;
		std::string Error;
		// This session stops on its own after 10 seconds, while the receiver below is still taking
		// frames.
		ASSERT_TRUE(Play.Start(
			ORVIX_TEST_ORVIX_LINK, {"play", "--project", Project.Get().string(), "--seconds", "10", "--window", "640x360"}, Error))
			<< Error;
		// The receiver matches the play output by its parenthesised name.
		FOrvixNdiInput Picture("(" + Name + ")");
		int32_t Frames = 0;
		const auto GiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
		// The loop ends when play exits, or after 120 seconds if it never does. Each successful
		// Fetch adds 1 to Frames.
		while (Play.IsRunning() && std::chrono::steady_clock::now() < GiveUp)
		{
			FOrvixFrameBytes Bytes;
			int32_t Width = 0;
			int32_t Height = 0;
			Frames += Picture.Fetch(Bytes, Width, Height);
			std::this_thread::sleep_for(std::chrono::milliseconds(2));
		}
		// Play must exit with 0 within the 30000 wait, even though frames were still being
		// received.
		EXPECT_EQ(Play.Wait(30000), 0);
		EXPECT_GT(Frames, 0) << Picture.GetStatus();
	}
}
#endif

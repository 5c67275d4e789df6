#include "Core/Capture/OrvixNdiOutput.h"
#include "Core/Ndi/OrvixNdiApi.h"
#include "Core/Platform/ProcessEnvironment.h"
#include "Host/ChildProcess.h"
#include "Host/Engine/HostTicker.h"
#include "Host/Render/HostCaptureEngine.h"
#include "Host/Render/HostPlayWindow.h"
#include "Support/CoordinateDrawer.h"
#include "Support/NdiStandInApi.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

namespace Orvix
{
	namespace
	{
		class FPictureToAnotherProcessTest : public ::testing::Test
		{
		protected:
			void SetUp() override { Folder = Testing::UseStandInRuntime(ORVIX_TEST_NDI_STANDIN_DIR); }

			void TearDown() override
			{
				std::error_code Ignored;
				std::filesystem::remove_all(Folder, Ignored);
			}

			std::string Folder;
		};
	}

	TEST_F(FPictureToAnotherProcessTest, DrawnPictureArrivesByteExactAfterTheCrop)
	{
		Host::FHostTicker Ticker;
		Host::FHostCaptureEngine Engine(Ticker);
		Engine.Renderer.SetDrawer(std::make_shared<Orvix::Test::FCoordinateDrawer>());
		Host::FHostWindowShape Shape;
		Shape.ClientSize = FIntPoint(640, 360);
		Shape.ViewportOffset = FIntPoint(24, 16);
		Shape.ViewportMargin = FIntPoint(8, 8);
		Host::FHostPlayWindow PlayWindow(Shape);

		const std::string Name = "Orvix Picture Test " + std::to_string(std::random_device()());
		FOrvixNdiOutput Output(Engine.GetPorts());
		Output.Start(Name, 30, PlayWindow.Window, PlayWindow.Viewport, FIntPoint(0, 0));
		ASSERT_TRUE(Output.IsRunning()) << Output.GetError();

		const std::string OutFile = (std::filesystem::path(Folder) / "received.bin").string();
		Host::FChildProcess Receiver;
		std::string Error;
		ASSERT_TRUE(Receiver.Start(ORVIX_TEST_PICTURE_RECEIVER, {"(" + Name + ")", OutFile, "3", "20"}, Error)) << Error;
		for (int32_t Frame = 0; Frame < 2000 && Receiver.IsRunning(); ++Frame)
		{
			Ticker.Tick(1.0f / 60.0f);
			Engine.RenderPhase(PlayWindow, Host::FHostFrameInfo());
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		}
		EXPECT_EQ(Receiver.Wait(20000), 0);
		Output.Stop();

		std::ifstream In(OutFile, std::ios::binary);
		const std::vector<char> Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
		ASSERT_GE(Bytes.size(), 16u);
		int32_t Header[4] = {};
		std::memcpy(Header, Bytes.data(), sizeof(Header));
		EXPECT_EQ(Header[0], 608);
		EXPECT_EQ(Header[1], 336);
		EXPECT_EQ(Header[2], Ndi::FourCCBgrx);
		ASSERT_EQ(Header[3], 608 * 4);
		ASSERT_EQ(Bytes.size(), 16u + 608u * 336u * 4u);
		int64_t Mismatches = 0;
		for (int32_t Y = 0; Y < 336; ++Y)
		{
			for (int32_t X = 0; X < 608; ++X)
			{
				const std::array<uint8_t, 4> Rgba = Orvix::Test::FCoordinateDrawer::Rgba(24 + X, 16 + Y);
				const auto* Pixel =
					reinterpret_cast<const uint8_t*>(Bytes.data() + 16 + (static_cast<size_t>(Y) * 608 + static_cast<size_t>(X)) * 4);
				Mismatches += Pixel[0] != Rgba[2] || Pixel[1] != Rgba[1] || Pixel[2] != Rgba[0] || Pixel[3] != Rgba[3];
			}
		}
		EXPECT_EQ(Mismatches, 0);
		EXPECT_GE(Output.GetFramesSent(), 3);
	}
}

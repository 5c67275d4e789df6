#include "Core/Capture/OrvixNdiOutput.h"
#include "Core/Ndi/OrvixNdiApi.h"
#include "Core/Platform/ProcessEnvironment.h"
#include "Host/ChildProcess.h"
#include "Host/Engine/HostTicker.h"
#include "Host/Render/HostCaptureEngine.h"
#include "Host/Render/HostPlayWindow.h"
#include "Support/CoordinateDrawer.h"
#include "Support/NdiStandInApi.h"
#include "Support/NdiTestRuntime.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>
#include <utility>
#include <vector>

namespace Orvix
{
	namespace
	{
		class FPictureToAnotherProcessTest : public ::testing::Test
		{
		protected:
			void SetUp() override { Folder = Testing::UseStandInRuntime(Testing::NdiTestRuntimeDir()); }

			void TearDown() override
			{
				std::error_code Ignored;
				std::filesystem::remove_all(Folder, Ignored);
			}

			std::string Folder;
		};
	}

	TEST_F(FPictureToAnotherProcessTest, DrawnPictureArrivesAfterTheCrop)
	{
		Host::FHostTicker Ticker;
		Host::FHostCaptureEngine Engine(Ticker);
		Engine.Renderer.SetDrawer(std::make_shared<Orvix::Test::FCoordinateDrawer>());
		Host::FHostWindowShape Shape;
		Shape.ClientSize = FIntPoint(640, 360);
		Shape.ViewportOffset = FIntPoint(24, 16);
		// The crop removes the offset and the margin: 640 − 24 − 8 = 608 wide and 360 − 16 − 8 =
		// 336 high, which is the size checked below.
		Shape.ViewportMargin = FIntPoint(8, 8);
		Host::FHostPlayWindow PlayWindow(Shape);

		// A random suffix keeps runs at the same time from finding each other's source.
		const std::string Name = "Orvix Picture Test " + std::to_string(std::random_device()());
		// No fake entries are passed here, so Start goes through the runtime that SetUp arranged.
		FOrvixNdiOutput Output(Engine.GetPorts());
		Output.Start(Name, 30, PlayWindow.Window, FIntPoint(0, 0));
		ASSERT_TRUE(Output.IsRunning()) << Output.GetError();

		const std::string OutFile = (std::filesystem::path(Folder) / "received.bin").string();
		Host::FChildProcess Receiver;
		std::string Error;
		ASSERT_TRUE(Receiver.Start(ORVIX_TEST_PICTURE_RECEIVER, {"(" + Name + ")", OutFile, "3", "20"}, Error)) << Error;
		// Frames keep rendering, about one every 10 ms, until the receiver exits or 2000 frames
		// have passed.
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
		// The file begins with four int32 values (width, height, FourCC and stride), followed by
		// exactly 608 × 336 × 4 bytes of pixels.
		int32_t Header[4] = {};
		std::memcpy(Header, Bytes.data(), sizeof(Header));
		EXPECT_EQ(Header[0], 608);
		EXPECT_EQ(Header[1], 336);
		EXPECT_EQ(Header[2], Ndi::FourCCBgrx);
		ASSERT_EQ(Header[3], 608 * 4);
		ASSERT_EQ(Bytes.size(), 16u + 608u * 336u * 4u);
		const auto* Received = reinterpret_cast<const uint8_t*>(Bytes.data() + 16);
		// The mean difference of the colour channels from the picture drawn DX, DY pixels away
		// from where the crop should have taken it.
		const auto MeanError = [Received](int32_t DX, int32_t DY) {
			double Sum = 0.0;
			int64_t Count = 0;
			for (int32_t Y = 8; Y < 336 - 8; ++Y)
			{
				for (int32_t X = 8; X < 608 - 8; ++X)
				{
					// Received pixel (X, Y) was drawn at window pixel (24 + X, 16 + Y). The bytes
					// arrive as B, G, R and are compared against the drawer's R, G, B in reverse
					// order. An 8-pixel border is skipped.
					const std::array<uint8_t, 4> Rgba = Orvix::Test::FCoordinateDrawer::Rgba(24 + X + DX, 16 + Y + DY);
					const uint8_t* Pixel = Received + (static_cast<size_t>(Y) * 608 + static_cast<size_t>(X)) * 4;
					Sum += std::abs(Pixel[0] - Rgba[2]) + std::abs(Pixel[1] - Rgba[1]) + std::abs(Pixel[2] - Rgba[0]);
					Count += 3;
				}
			}
			return Sum / static_cast<double>(Count);
		};
		if (Testing::IsStandInNdiTestRuntime())
		{
			// Lossless: every byte as drawn, alpha too.
			int64_t Mismatches = 0;
			for (int32_t Y = 0; Y < 336; ++Y)
			{
				for (int32_t X = 0; X < 608; ++X)
				{
					const std::array<uint8_t, 4> Rgba = Orvix::Test::FCoordinateDrawer::Rgba(24 + X, 16 + Y);
					const uint8_t* Pixel = Received + (static_cast<size_t>(Y) * 608 + static_cast<size_t>(X)) * 4;
					Mismatches += Pixel[0] != Rgba[2] || Pixel[1] != Rgba[1] || Pixel[2] != Rgba[0] || Pixel[3] != Rgba[3];
				}
			}
			EXPECT_EQ(Mismatches, 0);
		}
		else
		{
			// Compressed (this picture's coordinate colours wrap every 256 pixels, hard for an
			// encoder): close to what was drawn, and closer at the crop's place than a row or two
			// off it, or two columns (4:2:2 video shares colour between neighbours in a row).
			const double AtTheCrop = MeanError(0, 0);
			// The mean error at the crop must be at most 8 levels and lower than with the picture
			// shifted ±2 columns or ±1 and ±2 rows.
			EXPECT_LE(AtTheCrop, 8.0);
			for (const auto& [DX, DY] : std::vector<std::pair<int32_t, int32_t>>{{-2, 0}, {2, 0}, {0, -2}, {0, -1}, {0, 1}, {0, 2}})
			{
				EXPECT_LT(AtTheCrop, MeanError(DX, DY)) << DX << ", " << DY;
			}
		}
		EXPECT_GE(Output.GetFramesSent(), 3);
	}
}

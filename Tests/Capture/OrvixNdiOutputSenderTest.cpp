#include "Core/Capture/OrvixNdiOutput.h"

#include "FakeNdiSend.h"
#include "OrvixNdiOutputTestAccess.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvix
{
	namespace
	{
		using Test::FFakeNdiSend;
		using Access = FOrvixNdiOutputTestAccess;

		class FOrvixNdiOutputSenderTest : public ::testing::Test
		{
		protected:
			void SetUp() override
			{
				FFakeNdiSend::Reset();
				Access::InstallRuntime(Output, &FFakeNdiSend::Initialize, &FFakeNdiSend::SendCreate, &FFakeNdiSend::SendDestroy,
					&FFakeNdiSend::SendVideoV2);
			}

			static FOrvixPixelArray Filled(size_t Bytes, uint8_t Value) { return FOrvixPixelArray(Bytes, Value); }

			FOrvixNdiOutput Output;
		};
	}

	TEST_F(FOrvixNdiOutputSenderTest, ConstructedIdle)
	{
		FOrvixNdiOutput Fresh;
		EXPECT_FALSE(Fresh.IsRunning());
		EXPECT_EQ(Fresh.GetError(), "");
		EXPECT_EQ(Fresh.GetFramesSent(), 0);
		EXPECT_EQ(Access::GetFrameRate(Fresh), 50);
	}

	TEST_F(FOrvixNdiOutputSenderTest, CreateSenderPassesNameAndNoClocking)
	{
		ASSERT_TRUE(Access::CreateSender(Output, std::string(75, 'n'), 60));
		EXPECT_TRUE(Output.IsRunning());
		EXPECT_EQ(FFakeNdiSend::LastCreateName(), std::string(60, 'n'));
		const NDIlib_send_create_t Settings = FFakeNdiSend::LastCreateSettings();
		EXPECT_EQ(Settings.p_groups, nullptr);
		EXPECT_FALSE(Settings.clock_video);
		EXPECT_FALSE(Settings.clock_audio);

		Access::DestroySender(Output);
		ASSERT_TRUE(Access::CreateSender(Output, "", 60));
		EXPECT_EQ(FFakeNdiSend::LastCreateName(), "Orvix Unreal");
	}

	TEST_F(FOrvixNdiOutputSenderTest, FrameRateClampedAndWrittenIntoFrames)
	{
		const struct
		{
			int32_t Requested;
			int32_t Expected;
		} Cases[] = {{0, 10}, {9, 10}, {10, 10}, {60, 60}, {120, 120}, {500, 120}, {-3, 10}};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Requested);
			ASSERT_TRUE(Access::CreateSender(Output, "Rate", Case.Requested));
			EXPECT_EQ(Access::GetFrameRate(Output), Case.Expected);
			Access::SendFrame(Output, Filled(16 * 16 * 4, 1), 16, 16, PF_B8G8R8A8);
			const auto Frames = FFakeNdiSend::TakeFrames();
			ASSERT_EQ(Frames.size(), 1u);
			EXPECT_EQ(Frames[0].Header.frame_rate_N, Case.Expected);
			EXPECT_EQ(Frames[0].Header.frame_rate_D, 1);
			Access::DestroySender(Output);
		}
	}

	TEST_F(FOrvixNdiOutputSenderTest, FrameFieldsForEachFormat)
	{
		ASSERT_TRUE(Access::CreateSender(Output, "Fields", 50));
		const struct
		{
			const char* Name;
			EPixelFormat Format;
			NDIlib_FourCC_video_type_e FourCC;
		} Cases[] = {
			{"BgraGoesOutAsBgrx", PF_B8G8R8A8, Ndi::FourCCBgrx},
			{"RgbaGoesOutAsRgbxUntouched", PF_R8G8B8A8, Ndi::FourCCRgbx},
			{"OtherFormatGoesOutAsBgrx", PF_FloatRGBA, Ndi::FourCCBgrx},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			FOrvixPixelArray Pixels(1920 * 1080 * 4);
			for (size_t Index = 0; Index < Pixels.size(); ++Index)
			{
				Pixels[Index] = static_cast<uint8_t>(Index * 7);
			}
			const FOrvixPixelArray Original = Pixels;
			Access::SendFrame(Output, std::move(Pixels), 1920, 1080, Case.Format);
			const auto Frames = FFakeNdiSend::TakeFrames();
			ASSERT_EQ(Frames.size(), 1u);
			const NDIlib_video_frame_v2_t& Header = Frames[0].Header;
			EXPECT_EQ(Header.xres, 1920);
			EXPECT_EQ(Header.yres, 1080);
			EXPECT_EQ(Header.FourCC, Case.FourCC);
			EXPECT_EQ(Header.line_stride_in_bytes, 7680);
			EXPECT_EQ(Header.picture_aspect_ratio, 1920.0f / 1080.0f);
			EXPECT_EQ(Header.frame_format_type, Ndi::FrameFormatProgressive);
			EXPECT_EQ(Header.timecode, Ndi::SendTimecodeSynthesize);
			EXPECT_EQ(Header.p_metadata, nullptr);
			EXPECT_EQ(Header.timestamp, 0);
			EXPECT_TRUE(std::equal(Original.begin(), Original.end(), Frames[0].Bytes.begin()));
		}
		EXPECT_EQ(Output.GetFramesSent(), 3);
	}

	TEST_F(FOrvixNdiOutputSenderTest, TenBitFrameConvertedToBgrx)
	{
		ASSERT_TRUE(Access::CreateSender(Output, "Ten", 50));
		// Red 1023, green 512, blue 4, alpha 3.
		const uint32_t Word = 1023u | (512u << 10) | (4u << 20) | (3u << 30);
		FOrvixPixelArray Pixels;
		for (int32_t Index = 0; Index < 16 * 16; ++Index)
		{
			for (int32_t Byte = 0; Byte < 4; ++Byte)
			{
				Pixels.push_back(static_cast<uint8_t>(Word >> (8 * Byte)));
			}
		}
		Access::SendFrame(Output, std::move(Pixels), 16, 16, PF_A2B10G10R10);
		const auto Frames = FFakeNdiSend::TakeFrames();
		ASSERT_EQ(Frames.size(), 1u);
		EXPECT_EQ(Frames[0].Header.FourCC, Ndi::FourCCBgrx);
		for (size_t Pixel = 0; Pixel < 16 * 16; ++Pixel)
		{
			ASSERT_EQ(Frames[0].Bytes[Pixel * 4 + 0], 0x01);
			ASSERT_EQ(Frames[0].Bytes[Pixel * 4 + 1], 0x80);
			ASSERT_EQ(Frames[0].Bytes[Pixel * 4 + 2], 0xFF);
			ASSERT_EQ(Frames[0].Bytes[Pixel * 4 + 3], 0xFF);
		}
	}

	TEST_F(FOrvixNdiOutputSenderTest, HeightZeroGivesWidthAsAspectAndConvertsNothing)
	{
		ASSERT_TRUE(Access::CreateSender(Output, "Zero", 50));
		Access::SendFrame(Output, FOrvixPixelArray(), 640, 0, PF_A2B10G10R10);
		const auto Frames = FFakeNdiSend::TakeFrames();
		ASSERT_EQ(Frames.size(), 1u);
		EXPECT_EQ(Frames[0].Header.picture_aspect_ratio, 640.0f);
		EXPECT_EQ(Output.GetFramesSent(), 1);
	}

	TEST_F(FOrvixNdiOutputSenderTest, NothingSentAfterDestroySender)
	{
		ASSERT_TRUE(Access::CreateSender(Output, "Gone", 50));
		Access::SendFrame(Output, Filled(16 * 16 * 4, 3), 16, 16, PF_B8G8R8A8);
		Access::DestroySender(Output);
		EXPECT_FALSE(Output.IsRunning());
		Access::SendFrame(Output, Filled(16 * 16 * 4, 3), 16, 16, PF_B8G8R8A8);
		EXPECT_EQ(FFakeNdiSend::SendCount(), 1);
		EXPECT_EQ(Output.GetFramesSent(), 1);

		Access::DestroySender(Output);
		EXPECT_EQ(FFakeNdiSend::DestroyCount(), 1);
	}

	TEST_F(FOrvixNdiOutputSenderTest, FailedCreateKeepsNameAndRateAndSetsError)
	{
		FFakeNdiSend::SetFailCreate(true);
		EXPECT_FALSE(Access::CreateSender(Output, "Refused", 200));
		EXPECT_FALSE(Output.IsRunning());
		EXPECT_EQ(Output.GetError(), "NDI could not create the source");
		EXPECT_EQ(Access::GetSourceName(Output), "Refused");
		EXPECT_EQ(Access::GetFrameRate(Output), 120);
	}
}

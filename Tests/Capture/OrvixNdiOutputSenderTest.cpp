// The sender layer through the public API on fake NDI entries: the source it creates, the frames
// it hands to NDI and their headers.
#include "CaptureFixture.h"

#include "Core/Capture/Send/NdiVideoFrame.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvix::Test
{
	// Eight-bit BGRA and RGBA keep their channel order with an unused fourth byte, while ten-bit
	// and every other format are labelled BGRX. The stride is width × 4 even for float RGBA (16 ×
	// 4 = 64). The aspect is width over height, and a zero height falls back to the width itself
	// (640).
	TEST(NdiVideoFrameTest, HeaderForEachFormat)
	{
		// Only the buffer's address matters here, since the header must point at the caller's
		// pixels rather than at a copy.
		uint8_t Pixels[4] = {};
		const struct
		{
			const char* Name;
			int32_t Width, Height;
			EPixelFormat Format;
			NDIlib_FourCC_video_type_e FourCC;
			float Aspect;
			int32_t Stride;
		} Cases[] = {
			{"BgraGoesOutAsBgrx", 1920, 1080, PF_B8G8R8A8, Ndi::FourCCBgrx, 1920.0f / 1080.0f, 7680},
			{"RgbaGoesOutAsRgbx", 1920, 1080, PF_R8G8B8A8, Ndi::FourCCRgbx, 1920.0f / 1080.0f, 7680},
			{"TenBitGoesOutAsBgrx", 1280, 720, PF_A2B10G10R10, Ndi::FourCCBgrx, 1280.0f / 720.0f, 5120},
			{"OtherFormatGoesOutAsBgrx", 16, 32, PF_FloatRGBA, Ndi::FourCCBgrx, 0.5f, 64},
			{"HeightZeroGivesTheWidthAsAspect", 640, 0, PF_B8G8R8A8, Ndi::FourCCBgrx, 640.0f, 2560},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			const NDIlib_video_frame_v2_t Header = MakeNdiVideoFrame(Pixels, Case.Width, Case.Height, Case.Format, 60);
			EXPECT_EQ(Header.xres, Case.Width);
			EXPECT_EQ(Header.yres, Case.Height);
			EXPECT_EQ(Header.FourCC, Case.FourCC);
			EXPECT_EQ(Header.line_stride_in_bytes, Case.Stride);
			EXPECT_EQ(Header.picture_aspect_ratio, Case.Aspect);
			EXPECT_EQ(Header.frame_rate_N, 60);
			EXPECT_EQ(Header.frame_rate_D, 1);
			EXPECT_EQ(Header.frame_format_type, Ndi::FrameFormatProgressive);
			EXPECT_EQ(Header.timecode, Ndi::SendTimecodeSynthesize);
			EXPECT_EQ(Header.p_data, Pixels);
			EXPECT_EQ(Header.p_metadata, nullptr);
			EXPECT_EQ(Header.timestamp, 0);
		}
	}

	using FOrvixNdiOutputSenderTest = FCaptureTest;

	// Constructing an output creates no NDI source; that waits for Start.
	TEST_F(FOrvixNdiOutputSenderTest, ConstructedIdle)
	{
		FOrvixNdiOutput Fresh(ManualPorts(), FFakeNdiSend::Entries());
		EXPECT_FALSE(Fresh.IsRunning());
		EXPECT_EQ(Fresh.GetError(), "");
		EXPECT_EQ(Fresh.GetFramesSent(), 0);
		EXPECT_EQ(FFakeNdiSend::CreateCount(), 0);
	}

	TEST_F(FOrvixNdiOutputSenderTest, SourceNameIsCutAndNotClocked)
	{
		// How names are cut and defaulted is NdiSourceNameTest's table; here, that the source gets
		// the cut name.
		Output->Start(std::string(75, 'n'), 50, PlayWindow.Window, FIntPoint(0, 0));
		EXPECT_TRUE(Output->IsRunning());
		EXPECT_EQ(FFakeNdiSend::LastCreateName(), std::string(60, 'n'));
		const NDIlib_send_create_t Settings = FFakeNdiSend::LastCreateSettings();
		EXPECT_EQ(Settings.p_groups, nullptr);
		// With video and audio clocking off, NDI does not pace the sends, so the capture loop
		// alone sets the rate.
		EXPECT_FALSE(Settings.clock_video);
		EXPECT_FALSE(Settings.clock_audio);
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
			Output->Start("Rate", Case.Requested, PlayWindow.Window, FIntPoint(0, 0));
			RunFrames(4);
			const std::vector<FSentFrame> Frames = StopAndTakeFrames();
			ASSERT_FALSE(Frames.empty());
			EXPECT_EQ(Frames.back().Header.frame_rate_N, Case.Expected);
			EXPECT_EQ(Frames.back().Header.frame_rate_D, 1);
		}
	}

	TEST_F(FOrvixNdiOutputSenderTest, FramesCountOnlyWhatNdiWasGiven)
	{
		StartOutput();
		RunFrames(8);
		Output->Stop();
		EXPECT_GT(Output->GetFramesSent(), 0);
		// The count equals the fake's send count, so a frame counts only once NDI has been handed
		// it.
		EXPECT_EQ(Output->GetFramesSent(), FFakeNdiSend::SendCount());
		EXPECT_EQ(FFakeNdiSend::DestroyCount(), 1);

		// A stopped output sends nothing and destroys nothing twice.
		RunFrames(4);
		Output->Stop();
		EXPECT_EQ(Output->GetFramesSent(), FFakeNdiSend::SendCount());
		EXPECT_EQ(FFakeNdiSend::DestroyCount(), 1);
	}

	TEST_F(FOrvixNdiOutputSenderTest, FailedCreateSetsTheErrorAndStaysStopped)
	{
		FFakeNdiSend::SetFailCreate(true);
		// The name is still passed to create, though create fails. Afterwards no render handler or
		// readback may remain registered.
		Output->Start("Refused", 200, PlayWindow.Window, FIntPoint(0, 0));
		EXPECT_FALSE(Output->IsRunning());
		EXPECT_EQ(Output->GetError(), "NDI could not create the source");
		EXPECT_EQ(FFakeNdiSend::LastCreateName(), "Refused");
		EXPECT_EQ(Engine.Rendering.GetHandlerCount(), 0u);
		EXPECT_EQ(Engine.Rendering.GetLiveReadbacks(), 0);
	}
}

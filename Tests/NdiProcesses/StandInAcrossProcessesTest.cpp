/*
 * Starts a peer process that sends test-pattern frames under one source name and waits until this
 * process's finder lists that source. It then receives five frames and compares every byte against
 * the pattern. Last, it kills the peer and checks that the source leaves the list and that the
 * receiver reports no frames and no connections. Every NDI call goes through the fixture's Api
 * table. The finder stays open from the search to the end, so the same list shows the source
 * leaving.
 */
#include "Support/NdiStandInFixture.h"
#include "Support/NdiTestPattern.h"
#include "Support/NdiTestRuntime.h"

#include "Core/Ndi/NdiRuntimeSearch.h"
#include "Core/Platform/DynamicLibrary.h"
#include "Host/ChildProcess.h"
#include "NdiStandIn/StandInSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Orvix::Testing
{
	namespace
	{
		class FStandInAcrossProcessesTest : public FNdiStandInFixture
		{
		protected:
			bool IsListed(NDIlib_find_instance_t Finder, const std::string& FullName)
			{
				uint32_t Count = 0;
				const NDIlib_source_t* Sources = Api.FindGetSources(Finder, &Count);
				for (uint32_t Index = 0; Index < Count; ++Index)
				{
					if (FullName == Sources[Index].p_ndi_name)
					{
						return true;
					}
				}
				return false;
			}
		};
	}

	TEST_F(FStandInAcrossProcessesTest, FramesCrossProcessesByteExactAndAKilledSenderDisappears)
	{
		ORVIX_SKIP_UNLESS_NDI_STAND_IN("tests the stand-in's lossless transport");
		const int Width = 64;
		const int Height = 36;
		// 64 * 4 + 12 = 268 bytes rather than the packed 256, so a transport that repacked the
		// rows would fail the stride check.
		const int Stride = Width * 4 + 12;
		Host::FChildProcess Peer;
		std::string Error;
		ASSERT_TRUE(Peer.Start(ORVIX_TEST_NDI_PEER,
			{"send", "Orvix Talent 2", std::to_string(Width), std::to_string(Height), std::to_string(Stride),
				std::to_string(Ndi::FourCCBgra), "5", "60"},
			Error))
			<< Error;

		const std::string FullName = NdiStandIn::HostName() + " (Orvix Talent 2)";
		NDIlib_find_instance_t Finder = Api.FindCreate(nullptr);
		bool bListed = false;
		// Up to 100 waits of 100 ms each, about ten seconds, for the peer's announcement to
		// appear.
		for (int Attempt = 0; Attempt < 100 && !bListed; ++Attempt)
		{
			Api.FindWait(Finder, 100);
			bListed = IsListed(Finder, FullName);
		}
		ASSERT_TRUE(bListed) << "the other process's source is found by name";

		NDIlib_recv_create_v3_t Settings{};
		Settings.source_to_connect_to.p_ndi_name = FullName.c_str();
		Settings.color_format = Ndi::ColorFormatBgrxBgra;
		Settings.bandwidth = Ndi::BandwidthHighest;
		NDIlib_recv_instance_t Receiver = Api.RecvCreate(&Settings);
		ASSERT_NE(Receiver, nullptr);
		int Checked = 0;
		for (int Attempt = 0; Attempt < 200 && Checked < 5; ++Attempt)
		{
			NDIlib_video_frame_v2_t Video{};
			if (Api.RecvCapture(Receiver, &Video, nullptr, nullptr, 100) != Ndi::FrameTypeVideo)
			{
				continue;
			}
			ASSERT_EQ(Video.xres, Width);
			ASSERT_EQ(Video.yres, Height);
			ASSERT_EQ(Video.line_stride_in_bytes, Stride);
			// -1 is the result expected for a frame that matches; the timecode is printed to name
			// a failing frame.
			EXPECT_EQ(FindNdiTestPatternMismatch(Video.p_data, Video.timecode, Height, Stride), -1) << "frame " << Video.timecode;
			Api.RecvFreeVideo(Receiver, &Video);
			++Checked;
		}
		EXPECT_EQ(Checked, 5);

		// Killed: no clean-up runs, its announcement stays behind, yet the list drops it.
		Peer.Kill();
		// True means the source list changed within 5000 ms, although the killed peer never
		// announced its exit.
		EXPECT_TRUE(Api.FindWait(Finder, 5000));
		EXPECT_FALSE(IsListed(Finder, FullName));
		// As NDI does: no frames and no connection while the receiver waits for the source to return.
		const auto Connections =
			reinterpret_cast<NDIlib_recv_get_no_connections_fn>(FDynamicLibrary::GetExport(Api.Library, "NDIlib_recv_get_no_connections"));
		ASSERT_NE(Connections, nullptr);
		NDIlib_frame_type_e Type = Ndi::FrameTypeVideo;
		// Type starts as video so the loop runs at least once. It stops when a capture returns
		// nothing while the connection count is zero, or after 100 tries.
		for (int Attempt = 0; Attempt < 100 && (Type != Ndi::FrameTypeNone || Connections(Receiver) != 0); ++Attempt)
		{
			NDIlib_video_frame_v2_t Video{};
			Type = Api.RecvCapture(Receiver, &Video, nullptr, nullptr, 100);
			if (Type == Ndi::FrameTypeVideo)
			{
				Api.RecvFreeVideo(Receiver, &Video);
			}
		}
		EXPECT_EQ(Type, Ndi::FrameTypeNone);
		EXPECT_EQ(Connections(Receiver), 0) << "a lost connection shows in the count";
		Api.RecvDestroy(Receiver);
		Api.FindDestroy(Finder);
	}
}

/*
 * Drives the NdiStandIn runtime through the same C entry points a real NDI runtime offers. The
 * tests cover senders found by a finder, byte-exact delivery with a wide stride, colour conversion
 * on receive, senders that vanish and peers that stall or read slowly, injected create failures,
 * and the parsing limits on announcements and frame headers. The fixture skips unless that runtime
 * is under test, then wraps sender and receiver creation and adds two polling helpers:
 * WaitForSource finds a sender's full name, and SendUntilReceived sends until the first frame that
 * is neither empty nor a status change. Several tests open FLoopbackSocket connections to a
 * sender's port to play a stuck, slow or stalling peer. The last two tests need no fixture and
 * call ParseAnnouncement and DecodeFrameHeader directly.
 */
#include "Support/NdiTestPattern.h"
#include "Support/NdiStandInFixture.h"
#include "Support/NdiTestRuntime.h"

#include "Core/Ndi/NdiRuntimeSearch.h"
#include "NdiStandIn/Announcement.h"
#include "NdiStandIn/FrameHeader.h"
#include "NdiStandIn/LoopbackSocket.h"
#include "NdiStandIn/StandInSender.h"
#include "NdiStandIn/StandInSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace Orvix::Testing
{
	namespace
	{
		class FStandInTest : public FNdiStandInFixture
		{
		protected:
			void SetUp() override
			{
				// Checked before the base SetUp is called, so a skipped test never reaches it.
				ORVIX_SKIP_UNLESS_NDI_STAND_IN("tests the stand-in itself");
				FNdiStandInFixture::SetUp();
			}

			NDIlib_send_instance_t CreateSender(const char* Name)
			{
				const NDIlib_send_create_t Settings{Name, nullptr, false, false};
				return Api.SendCreate(&Settings);
			}

			// The full name of the source, once a finder lists one ending with "(Name)".
			std::string WaitForSource(NDIlib_find_instance_t Finder, const std::string& Name)
			{
				// The suffix includes the space and parentheses, and Found must be longer than it,
				// so a match always leaves a machine part in front.
				const std::string Suffix = " (" + Name + ")";
				// Up to 50 waits of 100 ms, about 5 s; if nothing matches, an empty string is
				// returned.
				for (int Attempt = 0; Attempt < 50; ++Attempt)
				{
					Api.FindWait(Finder, 100);
					uint32_t Count = 0;
					const NDIlib_source_t* Sources = Api.FindGetSources(Finder, &Count);
					for (uint32_t Index = 0; Index < Count; ++Index)
					{
						const std::string Found = Sources[Index].p_ndi_name;
						if (Found.size() > Suffix.size() && Found.compare(Found.size() - Suffix.size(), Suffix.size(), Suffix) == 0)
						{
							return Found;
						}
					}
				}
				return std::string();
			}

			NDIlib_recv_instance_t CreateReceiver(const std::string& FullName, NDIlib_recv_color_format_e ColorFormat)
			{
				NDIlib_recv_create_v3_t Settings{};
				Settings.source_to_connect_to.p_ndi_name = FullName.c_str();
				Settings.color_format = ColorFormat;
				Settings.bandwidth = Ndi::BandwidthHighest;
				Settings.p_ndi_recv_name = "Orvix Link";
				return Api.RecvCreate(&Settings);
			}

			// Sends Frame until a video frame arrives (the receiver connects in the background and
			// says so with a status change first).
			NDIlib_frame_type_e SendUntilReceived(NDIlib_send_instance_t Sender, const NDIlib_video_frame_v2_t& Frame,
				NDIlib_recv_instance_t Receiver, NDIlib_video_frame_v2_t& OutVideo)
			{
				// Up to 100 passes of a 100 ms capture each; empty captures and status changes are
				// passed over, so any other type ends the loop and is returned for the caller to
				// check.
				for (int Attempt = 0; Attempt < 100; ++Attempt)
				{
					Api.SendVideo(Sender, &Frame);
					const NDIlib_frame_type_e Type = Api.RecvCapture(Receiver, &OutVideo, nullptr, nullptr, 100);
					if (Type != Ndi::FrameTypeNone && Type != Ndi::FrameTypeStatusChange)
					{
						return Type;
					}
				}
				return Ndi::FrameTypeNone;
			}
		};
	}

	TEST_F(FStandInTest, FinderSeesTheSenderAndFramesArriveByteExactWithAWideStride)
	{
		NDIlib_send_instance_t Sender = CreateSender("Orvix Talent 1");
		ASSERT_NE(Sender, nullptr);
		NDIlib_find_instance_t Finder = Api.FindCreate(nullptr);
		const std::string FullName = WaitForSource(Finder, "Orvix Talent 1");
		EXPECT_EQ(FullName, NdiStandIn::HostName() + " (Orvix Talent 1)");
		NDIlib_recv_instance_t Receiver = CreateReceiver(FullName, Ndi::ColorFormatBgrxBgra);
		ASSERT_NE(Receiver, nullptr);

		const int Width = 37;
		// Each row carries 20 bytes past its pixels, so the padding must survive and the received
		// stride must equal the sent one.
		const int Stride = Width * 4 + 20;
		const int Height = 11;
		std::vector<uint8_t> Bytes;
		FillNdiTestPattern(Bytes, 5, Height, Stride);
		NDIlib_video_frame_v2_t Frame = MakeVideoFrame(Width, Height, Ndi::FourCCBgra, Stride, Bytes.data(), 5);
		Frame.picture_aspect_ratio = 1.5f;
		NDIlib_video_frame_v2_t Video{};
		ASSERT_EQ(SendUntilReceived(Sender, Frame, Receiver, Video), Ndi::FrameTypeVideo);
		EXPECT_EQ(Video.xres, Width);
		EXPECT_EQ(Video.yres, Height);
		EXPECT_EQ(Video.FourCC, Ndi::FourCCBgra);
		EXPECT_EQ(Video.line_stride_in_bytes, Stride);
		EXPECT_EQ(Video.frame_rate_N, 60000);
		EXPECT_EQ(Video.frame_rate_D, 1001);
		EXPECT_EQ(Video.picture_aspect_ratio, 1.5f);
		EXPECT_EQ(Video.frame_format_type, Ndi::FrameFormatProgressive);
		EXPECT_EQ(Video.timecode, 5);
		// The timestamp is filled in on the way, so it must not be zero.
		EXPECT_NE(Video.timestamp, 0);
		EXPECT_EQ(FindNdiTestPatternMismatch(Video.p_data, 5, Height, Stride), -1);
		Api.RecvFreeVideo(Receiver, &Video);

		Api.RecvDestroy(Receiver);
		Api.FindDestroy(Finder);
		Api.SendDestroy(Sender);
	}

	TEST_F(FStandInTest, ColourFormatsAsTheReceiverAsks)
	{
		struct FCase
		{
			const char* Name;
			NDIlib_FourCC_video_type_e Sent;
			NDIlib_recv_color_format_e Asked;
			NDIlib_FourCC_video_type_e Expected;
			bool bSwapsRedAndBlue;
		};
		const FCase Cases[] = {
			{"RgbaBecomesBgra", Ndi::FourCCRgba, Ndi::ColorFormatBgrxBgra, Ndi::FourCCBgra, true},
			{"RgbxBecomesBgrx", Ndi::FourCCRgbx, Ndi::ColorFormatBgrxBgra, Ndi::FourCCBgrx, true},
			{"BgraPassesThrough", Ndi::FourCCBgra, Ndi::ColorFormatBgrxBgra, Ndi::FourCCBgra, false},
			{"UyvyPassesThroughWhenAsked", Ndi::FourCCUyvy, Ndi::ColorFormatUyvyBgra, Ndi::FourCCUyvy, false},
			{"BgraBecomesRgbaWhenAsked", Ndi::FourCCBgra, Ndi::ColorFormatRgbxRgba, Ndi::FourCCRgba, true},
		};
		NDIlib_send_instance_t Sender = CreateSender("Colours");
		NDIlib_find_instance_t Finder = Api.FindCreate(nullptr);
		const std::string FullName = WaitForSource(Finder, "Colours");
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			NDIlib_recv_instance_t Receiver = CreateReceiver(FullName, Case.Asked);
			const int Width = 4;
			const int Height = 2;
			// UYVY has 2 bytes per pixel; the other formats have 4.
			const int Stride = Case.Sent == Ndi::FourCCUyvy ? Width * 2 : Width * 4;
			std::vector<uint8_t> Bytes;
			FillNdiTestPattern(Bytes, 1, Height, Stride);
			const NDIlib_video_frame_v2_t Frame = MakeVideoFrame(Width, Height, Case.Sent, Stride, Bytes.data(), 1);
			NDIlib_video_frame_v2_t Video{};
			ASSERT_EQ(SendUntilReceived(Sender, Frame, Receiver, Video), Ndi::FrameTypeVideo);
			EXPECT_EQ(Video.FourCC, Case.Expected);
			// Where a swap is expected, bytes 0 and 2 of each 4-byte pixel change places, and
			// bytes 1 and 3 stay put.
			std::vector<uint8_t> Expected = Bytes;
			if (Case.bSwapsRedAndBlue)
			{
				for (size_t Pixel = 0; Pixel < Expected.size(); Pixel += 4)
				{
					std::swap(Expected[Pixel], Expected[Pixel + 2]);
				}
			}
			EXPECT_TRUE(std::equal(Expected.begin(), Expected.end(), Video.p_data));
			Api.RecvFreeVideo(Receiver, &Video);
			Api.RecvDestroy(Receiver);
		}
		Api.FindDestroy(Finder);
		Api.SendDestroy(Sender);
	}

	TEST_F(FStandInTest, DestroyedSenderLeavesTheListAndItsReceiverGetsNoFrames)
	{
		NDIlib_send_instance_t Sender = CreateSender("Going");
		NDIlib_find_instance_t Finder = Api.FindCreate(nullptr);
		const std::string FullName = WaitForSource(Finder, "Going");
		NDIlib_recv_instance_t Receiver = CreateReceiver(FullName, Ndi::ColorFormatBgrxBgra);
		std::vector<uint8_t> Bytes(16, 1);
		// 2 by 2 BGRA with stride 8 is exactly the 16 bytes in Bytes.
		const NDIlib_video_frame_v2_t Frame = MakeVideoFrame(2, 2, Ndi::FourCCBgra, 8, Bytes.data(), 0);
		NDIlib_video_frame_v2_t Video{};
		ASSERT_EQ(SendUntilReceived(Sender, Frame, Receiver, Video), Ndi::FrameTypeVideo);
		Api.RecvFreeVideo(Receiver, &Video);

		Api.SendDestroy(Sender);
		// True means the set of sources changed within 5 s.
		EXPECT_TRUE(Api.FindWait(Finder, 5000)) << "the set changed";
		// Count starts at 99, so a call that never wrote it could not pass as 0.
		uint32_t Count = 99;
		Api.FindGetSources(Finder, &Count);
		EXPECT_EQ(Count, 0u);
		// As NDI does: no error, no frames, and the receiver waits for the source to come back.
		EXPECT_EQ(Api.RecvCapture(Receiver, &Video, nullptr, nullptr, 100), Ndi::FrameTypeNone);
		EXPECT_FALSE(Api.FindWait(Finder, 50)) << "no change since: false at the timeout";
		Api.RecvDestroy(Receiver);
		Api.FindDestroy(Finder);
	}

	TEST_F(FStandInTest, StuckReceiverDoesNotBlockTheSender)
	{
		NDIlib_send_instance_t Sender = CreateSender("Busy");
		NDIlib_find_instance_t Finder = Api.FindCreate(nullptr);
		const std::string FullName = WaitForSource(Finder, "Busy");
		uint32_t Count = 0;
		const NDIlib_source_t* Sources = Api.FindGetSources(Finder, &Count);
		ASSERT_EQ(Count, 1u);
		const std::string Address = Sources[0].p_url_address;
		// A peer that greets and then never reads a byte.
		std::string Error;
		NdiStandIn::FLoopbackSocket Stuck =
			NdiStandIn::FLoopbackSocket::Connect(static_cast<uint16_t>(std::stoi(Address.substr(Address.find(':') + 1))), 2000, Error);
		ASSERT_TRUE(Stuck.IsOpen()) << Error;
		// The same greeting a real receiver sends, so the sender treats this socket as a receiver
		// and writes frames to it.
		ASSERT_EQ(Stuck.SendAll(NdiStandIn::ReceiverHello.data(), NdiStandIn::ReceiverHello.size(), 1000), NdiStandIn::ESocketResult::Done);
		// Small frames, so a machine loaded to every core still reads each well within the sender's
		// write limit: the healthy receiver must not be dropped for being slow, only the stuck one.
		const int Width = 640;
		const int Height = 360;
		// 640 by 360 BGRA is 921,600 bytes a frame.
		std::vector<uint8_t> Bytes(static_cast<size_t>(Width) * Height * 4, 7);
		NDIlib_video_frame_v2_t Video{};
		NDIlib_video_frame_v2_t Frame = MakeVideoFrame(Width, Height, Ndi::FourCCBgra, 0, Bytes.data(), 0);
		// Connecting is not what is judged here: a loaded machine may miss the connect or greeting
		// time limits, and a receiver that lost its connection that way is made again.
		NDIlib_recv_instance_t Healthy = nullptr;
		NDIlib_frame_type_e FirstType = Ndi::FrameTypeNone;
		// At most five fresh receivers; each attempt discards the previous one.
		for (int Attempt = 0; Attempt < 5 && FirstType != Ndi::FrameTypeVideo; ++Attempt)
		{
			if (Healthy)
			{
				Api.RecvDestroy(Healthy);
			}
			Healthy = CreateReceiver(FullName, Ndi::ColorFormatBgrxBgra);
			FirstType = SendUntilReceived(Sender, Frame, Healthy, Video);
		}
		ASSERT_EQ(FirstType, Ndi::FrameTypeVideo);
		Api.RecvFreeVideo(Healthy, &Video);
		// Far more than the stuck peer's socket buffers hold (over 100 MB): every call must still return.
		const int64_t Last = 120;
		for (int64_t Index = 1; Index <= Last; ++Index)
		{
			Frame.timecode = Index;
			Api.SendVideo(Sender, &Frame);
		}
		int64_t Newest = -1;
		// Frames in between need not all be seen; captures continue until timecode Last arrives,
		// for at most 100 captures of 100 ms.
		for (int Attempt = 0; Attempt < 100 && Newest != Last; ++Attempt)
		{
			if (Api.RecvCapture(Healthy, &Video, nullptr, nullptr, 100) == Ndi::FrameTypeVideo)
			{
				Newest = Video.timecode;
				Api.RecvFreeVideo(Healthy, &Video);
			}
		}
		EXPECT_EQ(Newest, Last) << "the healthy receiver ends on the newest frame";
		Api.RecvDestroy(Healthy);
		Api.FindDestroy(Finder);
		Api.SendDestroy(Sender);
	}

	TEST_F(FStandInTest, InjectedFailuresMakeThatCreateReturnNull)
	{
		for (const char* Operation : {"find_create", "recv_create", "send_create", "initialize"})
		{
			SCOPED_TRACE(Operation);
			// The leading entry names no operation, so the list has to be split on commas for the
			// real one to take effect.
			SetProcessEnvironment("ORVIX_NDI_FAIL", std::string("something,") + Operation);
			const std::string Which = Operation;
			// Initialize reports false only when it is the listed operation; the creates below are
			// tried in every case.
			EXPECT_EQ(Api.Initialize(), Which != "initialize");
			NDIlib_find_instance_t Finder = Api.FindCreate(nullptr);
			EXPECT_EQ(Finder == nullptr, Which == "find_create");
			NDIlib_send_instance_t Sender = CreateSender("Faulty");
			EXPECT_EQ(Sender == nullptr, Which == "send_create");
			// Receiver creation is expected to succeed even though no sender has this name.
			NDIlib_recv_instance_t Receiver = CreateReceiver("HOST (Faulty)", Ndi::ColorFormatBgrxBgra);
			EXPECT_EQ(Receiver == nullptr, Which == "recv_create");
			if (Receiver)
			{
				Api.RecvDestroy(Receiver);
			}
			if (Sender)
			{
				Api.SendDestroy(Sender);
			}
			if (Finder)
			{
				Api.FindDestroy(Finder);
			}
		}
	}

	TEST_F(FStandInTest, MalformedAndDeadAnnouncementsAreIgnored)
	{
		// Not in the announcement format at all.
		std::ofstream(std::filesystem::path(Folder) / "1-1.source") << "#!/bin/sh\nrm -rf /\n";
		// Well formed, but its pid belongs to no live process, so it must not be listed.
		std::ofstream(std::filesystem::path(Folder) / "2-2.source") << "orvix-ndi-source 1\nname=DEAD (Gone)\nport=1234\npid=4000000000\n";
		NDIlib_send_instance_t Sender = CreateSender("Alive");
		NDIlib_find_instance_t Finder = Api.FindCreate(nullptr);
		ASSERT_TRUE(Api.FindWait(Finder, 2000));
		uint32_t Count = 0;
		const NDIlib_source_t* Sources = Api.FindGetSources(Finder, &Count);
		// Exactly one source: neither planted file shows up.
		ASSERT_EQ(Count, 1u);
		EXPECT_EQ(std::string(Sources[0].p_ndi_name), NdiStandIn::HostName() + " (Alive)");
		Api.FindDestroy(Finder);
		Api.SendDestroy(Sender);
	}

	// As the real runtime does, show_local_sources false still lists this machine's sources.
	TEST_F(FStandInTest, FinderListsLocalSourcesWhateverItsSettings)
	{
		NDIlib_send_instance_t Sender = CreateSender("Local");
		// Fields in order: show_local_sources, then no groups and no extra addresses.
		const NDIlib_find_create_t HideLocal{false, nullptr, nullptr};
		const NDIlib_find_create_t ShowLocal{true, nullptr, nullptr};
		NDIlib_find_instance_t Hiding = Api.FindCreate(&HideLocal);
		NDIlib_find_instance_t Showing = Api.FindCreate(&ShowLocal);
		EXPECT_FALSE(WaitForSource(Showing, "Local").empty());
		EXPECT_FALSE(WaitForSource(Hiding, "Local").empty());
		Api.FindDestroy(Hiding);
		Api.FindDestroy(Showing);
		Api.SendDestroy(Sender);
	}

	// A peer that sends a header and part of a frame, then stalls: the receiver is inside its
	// read of the frame, and destroying it must not wait out the frame's read time-out (4 s).
	TEST_F(FStandInTest, DestroyingAReceiverReturnsPromptlyWhileAPeerStallsMidFrame)
	{
		// Port is read after Listen, which fills it in.
		uint16_t Port = 0;
		std::string Error;
		NdiStandIn::FLoopbackSocket Listener = NdiStandIn::FLoopbackSocket::Listen(Port, Error);
		ASSERT_TRUE(Listener.IsOpen()) << Error;
		const std::string Address = "127.0.0.1:" + std::to_string(Port);
		NDIlib_recv_create_v3_t Settings{};
		Settings.source_to_connect_to.p_ndi_name = "HOST (Stalling)";
		// The URL address points the receiver at this listener; no announcement for the name
		// exists.
		Settings.source_to_connect_to.p_url_address = Address.c_str();
		Settings.color_format = Ndi::ColorFormatBgrxBgra;
		NDIlib_recv_instance_t Receiver = Api.RecvCreate(&Settings);
		ASSERT_NE(Receiver, nullptr);

		NdiStandIn::FLoopbackSocket Peer = Listener.Accept(20000);
		ASSERT_TRUE(Peer.IsOpen());
		std::array<char, NdiStandIn::ReceiverHello.size()> Hello{};
		// The receiver's greeting is read first, as a sender would, before any frame is written.
		ASSERT_EQ(Peer.ReceiveAll(Hello.data(), Hello.size(), 20000), NdiStandIn::ESocketResult::Done);
		NdiStandIn::FFrameHeader Header;
		// A 4K frame, not the largest: under the thread sanitizer with every core busy, clearing and
		// freeing an 8K frame's buffer alone took seconds and hid what is measured.
		Header.Width = 3840;
		Header.Height = 2160;
		Header.FourCC = Ndi::FourCCBgra;
		Header.LineStride = 3840 * 4;
		// 3840 by 2160 at 4 bytes is 33,177,600 bytes, of which 24 MiB are sent below.
		Header.DataSize = 3840u * 2160u * 4u;
		uint8_t Encoded[NdiStandIn::FrameHeaderSize];
		NdiStandIn::EncodeFrameHeader(Header, Encoded);
		ASSERT_EQ(Peer.SendAll(Encoded, sizeof(Encoded), 20000), NdiStandIn::ESocketResult::Done);
		// More than loopback buffers hold (a few MB each way): once this is written, the receiver is
		// reading the frame, and its last 9 MB never come.
		const std::vector<uint8_t> Part(24u << 20, 0x5a);
		ASSERT_EQ(Peer.SendAll(Part.data(), Part.size(), 60000), NdiStandIn::ESocketResult::Done);

		// Only the destroy call is timed.
		const auto Start = std::chrono::steady_clock::now();
		Api.RecvDestroy(Receiver);
		const std::chrono::duration<double> Took = std::chrono::steady_clock::now() - Start;
		// The receiver checks its stop flag every 20 ms (0.1 s between frames); 2 s leaves room
		// for a loaded machine and is still half of the old wait.
		EXPECT_LT(Took.count(), 2.0);
	}

	// Readers that take a frame slowly (but each within the 2 s write limit) once held every
	// place and their frames: a viewer found no room and memory grew with every reader.
	TEST_F(FStandInTest, SlowReadersNeitherLockOutAViewerNorHoldMoreThanTwoFramesEach)
	{
		std::string Error;
		// The sender class is used directly, not through the C API, so HeldFrameBytes and
		// ConnectionCount can be read.
		std::unique_ptr<NdiStandIn::FStandInSender> Sender = NdiStandIn::FStandInSender::Create("Crowded", Error);
		ASSERT_TRUE(Sender) << Error;
		std::vector<std::string> Refused;
		// The port comes from the announcement the sender wrote in the fixture's folder.
		const std::vector<NdiStandIn::FSourceAnnouncement> Announced = NdiStandIn::ReadLiveAnnouncements(Folder, Refused);
		ASSERT_EQ(Announced.size(), 1u);
		const uint16_t Port = Announced[0].Port;

		constexpr int Width = 400;
		constexpr int Height = 375;
		// 400 by 375 by 4 is 600,000 bytes a frame.
		constexpr size_t FrameBytes = static_cast<size_t>(Width) * Height * 4;
		std::atomic<bool> bStop = false;
		std::atomic<size_t> MostHeld = 0;
		std::thread Sending([&] {
			std::vector<uint8_t> Bytes(FrameBytes, 3);
			const NDIlib_video_frame_v2_t Frame = MakeVideoFrame(Width, Height, Ndi::FourCCBgra, 0, Bytes.data(), 0);
			while (!bStop)
			{
				std::string Ignored;
				Sender->SendVideo(Frame, Ignored);
				// Load, max and store are separate steps, but only this thread writes MostHeld.
				MostHeld = (std::max)(MostHeld.load(), Sender->HeldFrameBytes());
				std::this_thread::sleep_for(std::chrono::milliseconds(10));
			}
		});

		// Each slow reader takes about two kilobytes every 2 ms: a frame in about a second.
		std::vector<NdiStandIn::FLoopbackSocket> Slow;
		// 64 greeting readers are opened so the sender can fill all MaxConnections places.
		for (int Index = 0; Index < 64; ++Index)
		{
			NdiStandIn::FLoopbackSocket Socket = NdiStandIn::FLoopbackSocket::Connect(Port, 5000, Error);
			ASSERT_TRUE(Socket.IsOpen()) << Error;
			Socket.SendAll(NdiStandIn::ReceiverHello.data(), NdiStandIn::ReceiverHello.size(), 5000);
			Slow.push_back(std::move(Socket));
		}
		std::thread Trickling([&] {
			std::vector<char> Chunk(2048);
			while (!bStop)
			{
				for (NdiStandIn::FLoopbackSocket& Socket : Slow)
				{
					// WaitReadable(0) only polls, so a reader with nothing pending is passed over;
					// a socket the sender closed is closed here and skipped from then on.
					if (Socket.IsOpen() && Socket.WaitReadable(0) &&
						Socket.ReceiveAll(Chunk.data(), Chunk.size(), 1000) == NdiStandIn::ESocketResult::Closed)
					{
						Socket.Close();
					}
				}
				std::this_thread::sleep_for(std::chrono::milliseconds(2));
			}
		});
		const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
		// Waits until every place is held, within the shared 30 s deadline.
		while (Sender->ConnectionCount(0) < static_cast<int>(NdiStandIn::FStandInSender::MaxConnections) &&
			std::chrono::steady_clock::now() < Deadline)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		}
		EXPECT_EQ(Sender->ConnectionCount(0), static_cast<int>(NdiStandIn::FStandInSender::MaxConnections));

		// A viewer that is turned away connects again by itself, as NDI's receivers do.
		const std::string Address = "127.0.0.1:" + std::to_string(Port);
		NDIlib_recv_create_v3_t Settings{};
		Settings.source_to_connect_to.p_ndi_name = "HOST (Crowded)";
		Settings.source_to_connect_to.p_url_address = Address.c_str();
		Settings.color_format = Ndi::ColorFormatBgrxBgra;
		bool bViewerGotAFrame = false;
		// The same Deadline bounds this loop and the wait above, so both together take at most 30
		// s.
		while (!bViewerGotAFrame && std::chrono::steady_clock::now() < Deadline)
		{
			NDIlib_recv_instance_t Viewer = Api.RecvCreate(&Settings);
			ASSERT_NE(Viewer, nullptr);
			NDIlib_frame_type_e Type = Ndi::FrameTypeNone;
			while ((Type == Ndi::FrameTypeNone || Type == Ndi::FrameTypeStatusChange) && std::chrono::steady_clock::now() < Deadline)
			{
				NDIlib_video_frame_v2_t Video{};
				Type = Api.RecvCapture(Viewer, &Video, nullptr, nullptr, 100);
				if (Type == Ndi::FrameTypeVideo)
				{
					// Only a frame of the sent width counts as the viewer's frame.
					bViewerGotAFrame = Video.xres == Width;
					Api.RecvFreeVideo(Viewer, &Video);
				}
			}
			Api.RecvDestroy(Viewer);
		}
		EXPECT_TRUE(bViewerGotAFrame);
		// The viewer never pushes the count past MaxConnections.
		EXPECT_LE(Sender->ConnectionCount(0), static_cast<int>(NdiStandIn::FStandInSender::MaxConnections));

		// Both threads hold references to Sender and Slow, so they are stopped and joined here,
		// before those go out of scope.
		bStop = true;
		Sending.join();
		Trickling.join();
		// One frame waiting and one being written per receiver, a few more while a place changes hands.
		EXPECT_LE(MostHeld.load(), (2 * NdiStandIn::FStandInSender::MaxConnections + 4) * (FrameBytes + NdiStandIn::FrameHeaderSize));
	}

	TEST(StandInAnnouncementTest, RefusesAnythingButTheExactFormat)
	{
		struct FCase
		{
			const char* Name;
			std::string Text;
			bool bAccepted;
		};
		// Each refused case breaks one rule of the line format; an accepted text must leave Error
		// empty and a refused one must fill it.
		const std::vector<FCase> Cases = {
			{"Good", "orvix-ndi-source 1\nname=HOST (A)\nport=5000\npid=42\n", true},
			{"WrongFirstLine", "orvix-ndi-source 2\nname=HOST (A)\nport=5000\npid=42\n", false},
			{"PortZero", "orvix-ndi-source 1\nname=HOST (A)\nport=0\npid=42\n", false},
			{"PortTooLarge", "orvix-ndi-source 1\nname=HOST (A)\nport=70000\npid=42\n", false},
			{"PortNotANumber", "orvix-ndi-source 1\nname=HOST (A)\nport=50x\npid=42\n", false},
			{"MissingPid", "orvix-ndi-source 1\nname=HOST (A)\nport=5000\n", false},
			{"RepeatedName", "orvix-ndi-source 1\nname=A\nname=B\nport=5000\npid=42\n", false},
			{"UnknownKey", "orvix-ndi-source 1\nname=A\nport=5000\npid=42\nexec=/bin/sh\n", false},
			{"ControlCharacterInName", "orvix-ndi-source 1\nname=A\tB\nport=5000\npid=42\n", false},
			{"Oversized", "orvix-ndi-source 1\nname=" + std::string(5000, 'x') + "\nport=5000\npid=42\n", false},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			NdiStandIn::FSourceAnnouncement Parsed;
			std::string Error;
			EXPECT_EQ(NdiStandIn::ParseAnnouncement(Case.Text, Parsed, Error), Case.bAccepted) << Error;
			EXPECT_EQ(Error.empty(), Case.bAccepted);
		}
		// Formatting and then parsing must give back every field.
		const NdiStandIn::FSourceAnnouncement Original{"HOST (Name)", 4321, 99};
		NdiStandIn::FSourceAnnouncement RoundTrip;
		std::string Error;
		ASSERT_TRUE(NdiStandIn::ParseAnnouncement(NdiStandIn::FormatAnnouncement(Original), RoundTrip, Error));
		EXPECT_EQ(RoundTrip.FullName, Original.FullName);
		EXPECT_EQ(RoundTrip.Port, Original.Port);
		EXPECT_EQ(RoundTrip.ProcessId, Original.ProcessId);
	}

	TEST(StandInFrameHeaderTest, RefusesSizesItCannotTrust)
	{
		NdiStandIn::FFrameHeader Good;
		Good.Width = 1920;
		Good.Height = 1080;
		Good.FourCC = Ndi::FourCCBgra;
		// 64 bytes of padding per row; DataSize is stride times height.
		Good.LineStride = 1920 * 4 + 64;
		Good.DataSize = static_cast<uint64_t>(Good.LineStride) * 1080;
		// bCarriable: what the test-only rules still carry, so a receiver's own limits can be tested.
		struct FCase
		{
			const char* Name;
			void (*Break)(NdiStandIn::FFrameHeader&);
			bool bCarriable;
		};
		// Every case fails the default rules. Only those marked carriable pass CarriableOnly, so
		// the 8K bounds and the short stride belong to the stricter rules alone.
		const FCase Cases[] = {
			{"ZeroWidth", [](NdiStandIn::FFrameHeader& Header) { Header.Width = 0; }, false},
			{"NegativeHeight", [](NdiStandIn::FFrameHeader& Header) { Header.Height = -1; }, false},
			{"WiderThan8K", [](NdiStandIn::FFrameHeader& Header) { Header.Width = 7681; }, true},
			{"TallerThan8K",
				[](NdiStandIn::FFrameHeader& Header) {
					Header.Height = 4321;
					// Height and DataSize change together, so only the height limit is broken.
					Header.DataSize = static_cast<uint64_t>(Header.LineStride) * 4321;
				},
				true},
			{"WiderThanCarriable", [](NdiStandIn::FFrameHeader& Header) { Header.Width = 65536; }, false},
			{"UnknownFourCC", [](NdiStandIn::FFrameHeader& Header) { Header.FourCC = 0x32315659; }, false},
			{"StrideOneByteShort",
				[](NdiStandIn::FFrameHeader& Header) {
					Header.LineStride = 1920 * 4 - 1;
					// DataSize follows the shorter stride, so only the stride-to-width rule is
					// broken.
					Header.DataSize = (1920 * 4 - 1) * 1080;
				},
				true},
			{"StrideZero",
				[](NdiStandIn::FFrameHeader& Header) {
					Header.LineStride = 0;
					Header.DataSize = 0;
				},
				false},
			{"StrideAbsurdlyWide", [](NdiStandIn::FFrameHeader& Header) { Header.LineStride = 1 << 30; }, false},
			{"DataSizeOffByOne", [](NdiStandIn::FFrameHeader& Header) { Header.DataSize += 1; }, false},
			{"DataSizeHuge", [](NdiStandIn::FFrameHeader& Header) { Header.DataSize = ~0ull; }, false},
			{"MetadataOverTheLimit", [](NdiStandIn::FFrameHeader& Header) { Header.MetadataSize = NdiStandIn::MaxMetadataBytes + 1; },
				false},
		};
		uint8_t Bytes[NdiStandIn::FrameHeaderSize];
		NdiStandIn::FFrameHeader Decoded;
		std::string Error;
		NdiStandIn::EncodeFrameHeader(Good, Bytes);
		ASSERT_TRUE(NdiStandIn::DecodeFrameHeader(Bytes, Decoded, Error)) << Error;
		EXPECT_EQ(Decoded.LineStride, Good.LineStride);
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			NdiStandIn::FFrameHeader Broken = Good;
			Case.Break(Broken);
			NdiStandIn::EncodeFrameHeader(Broken, Bytes);
			Error.clear();
			EXPECT_FALSE(NdiStandIn::DecodeFrameHeader(Bytes, Decoded, Error));
			EXPECT_FALSE(Error.empty());
			Error.clear();
			// The same bytes are decoded again under CarriableOnly, which must accept exactly the
			// cases marked carriable.
			EXPECT_EQ(NdiStandIn::DecodeFrameHeader(Bytes, Decoded, Error, NdiStandIn::EFrameRules::CarriableOnly), Case.bCarriable)
				<< Error;
		}
		NdiStandIn::EncodeFrameHeader(Good, Bytes);
		// Flipping every bit of the first byte breaks the magic.
		Bytes[0] ^= 0xff;
		EXPECT_FALSE(NdiStandIn::DecodeFrameHeader(Bytes, Decoded, Error)) << "wrong magic";
	}
}

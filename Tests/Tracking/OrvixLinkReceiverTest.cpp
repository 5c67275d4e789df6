/*
 * Drives FOrvixLinkReceiver over real loopback UDP, and for the delay tests by handing datagrams
 * straight to HandleDatagram. The fixture binds nothing itself: the first Poll opens the socket on
 * a free port, and datagrams are sent after it. The frame counter is then advanced before Poll is
 * called again, because a second Poll in one frame does no work. A manual clock sets each pose's
 * ReceivedTime and decides native-over-FreeD precedence and delayed interpolation. Other tests
 * cover bind failures and retries, the sender allow-list, per-number counts, the 1000-datagram
 * per-frame read limit and the bounded delay history.
 */
#include "Core/Tracking/OrvixLinkReceiver.h"

#include "Core/Platform/CapturingLogSink.h"
#include "Core/Platform/ManualTime.h"
#include "Core/Platform/StringFormat.h"
#include "Core/Platform/UdpSocket.h"
#include "Core/Settings/TrackingSettings.h"
#include "Host/Tracking/TrackingDatagrams.h"
#include "Support/ExclusiveUdpPort.h"
#include "Support/FreeUdpPort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace Orvix
{
	namespace
	{
		// The exact error text the receiver reports for a failed bind; tests compare whole
		// strings, so this text and the receiver's must match word for word.
		std::string CannotListen(int32_t Port)
		{
			return Printf(
				"Could not listen on UDP port %d (another program uses it? Live Link's FreeD source on the same port must be removed)",
				Port);
		}

		class FOrvixLinkReceiverTest : public testing::Test
		{
		protected:
			// Runs before each test and opens a send-only socket for loopback traffic. It also
			// picks a free port number, which stays unbound until the test's first Poll;
			// ASSERT_TRUE here ends the test if the sender cannot open.
			void SetUp() override
			{
				std::string Error;
				Sender = FUdpSocket::OpenSender(Error);
				ASSERT_TRUE(Sender) << Error;
				Port = Testing::FindFreeUdpPort();
			}

			// Size comes from the array type, so any length works, down to the zero-byte datagram
			// of AnEmptyDatagramDoesNotEndTheDrain; ToPort 0 means the fixture's Port.
			template <size_t Size>
			void Send(const std::array<uint8_t, Size>& Bytes, int32_t ToPort = 0)
			{
				std::string Error;
				ASSERT_TRUE(Sender->SendTo("127.0.0.1", ToPort != 0 ? ToPort : Port, Bytes.data(), int32_t(Size), Error)) << Error;
			}

			// Only the camera number and X are set; X is in metres on the wire and comes back
			// times 100, so 2.0 reads as 200.0.
			void SendNative(uint8_t CameraId, double X = 0.0, int32_t ToPort = 0)
			{
				Host::FOrvixCameraDatagram Datagram;
				Datagram.CameraId = CameraId;
				Datagram.Position[0] = X;
				Send(Host::EncodeOrvixCamera(Datagram), ToPort);
			}

			// Sends to the fixture's Port only; X is the message's integer field, left at 0 unless
			// given.
			void SendFreeD(uint8_t CameraId, int32_t X = 0)
			{
				Host::FFreeDMessage Message;
				Message.CameraId = CameraId;
				Message.X = X;
				Send(Host::EncodeFreeD(Message));
			}

			// Talent datagrams never add to GetPacketCount, which counts stored camera datagrams
			// only.
			void SendTalent(uint8_t TalentId, int32_t ToPort = 0)
			{
				Host::FOrvixTalentDatagram Datagram;
				Datagram.TalentId = TalentId;
				Send(Host::EncodeOrvixTalent(Datagram), ToPort);
			}

			// The next engine frame's poll.
			void NextFramePoll(int32_t PollPort)
			{
				Frames.Advance();
				Receiver.Poll(PollPort);
			}
			void NextFramePoll() { NextFramePoll(Port); }

			// Clock and Frames are never passed to the receiver, yet Clock.Set changes
			// ReceivedTime and Frames.Advance lets Poll work again. They are declared ahead of
			// Receiver, so they are built before it and destroyed after it.
			FManualClock Clock{1000.0};
			FManualFrameCounter Frames{1};
			FOrvixLinkReceiver Receiver;
			std::unique_ptr<FUdpSocket> Sender;
			int32_t Port = 0;
		};
	}

	TEST_F(FOrvixLinkReceiverTest, FirstPollBindsAndASecondPollInTheSameFrameDoesNothing)
	{
		EXPECT_EQ(Receiver.GetBoundPort(), 0);
		Receiver.Poll(Port);
		EXPECT_EQ(Receiver.GetBoundPort(), Port);
		EXPECT_EQ(Receiver.GetError(), "");

		// This datagram arrives after the frame's first Poll, so the repeat Poll leaves it waiting
		// in the socket and only the next frame reads it.
		SendNative(1);
		Receiver.Poll(Port);
		EXPECT_EQ(Receiver.GetPacketCount(), 0) << "the frame's work was done by the first poll";

		NextFramePoll();
		EXPECT_EQ(Receiver.GetPacketCount(), 1);
		FOrvixCameraPose Pose;
		ASSERT_TRUE(Receiver.GetLatest(1, Pose));
		EXPECT_TRUE(Pose.bNative);
		// ReceivedTime comes from the manual clock, still at its starting 1000.0.
		EXPECT_EQ(Pose.ReceivedTime, 1000.0);
	}

	TEST_F(FOrvixLinkReceiverTest, SocketAsksForA256KiBReceiveBuffer)
	{
		// The buffer size reads 0 while no socket is open, both before the first Poll and after
		// Close.
		EXPECT_EQ(Receiver.GetReceiveBufferBytes(), 0);
		Receiver.Poll(Port);
		// A socket reports what the system granted, not what was asked: compare with a request of
		// 256 KiB here (a smaller request gets less unless the system's own limit is lower still).
		std::string Error;
		// Port 0 lets the system choose; only the size granted to this probe matters.
		const std::unique_ptr<FUdpSocket> Probe = FUdpSocket::OpenReceiver(0, 256 * 1024, Error);
		ASSERT_TRUE(Probe) << Error;
		EXPECT_GT(Probe->GetReceiveBufferBytes(), 0);
		EXPECT_EQ(Receiver.GetReceiveBufferBytes(), Probe->GetReceiveBufferBytes());
		Receiver.Close();
		EXPECT_EQ(Receiver.GetReceiveBufferBytes(), 0);
	}

	TEST_F(FOrvixLinkReceiverTest, PortChangeInTheSameFrameMovesTheSocketAndKeepsBothMaps)
	{
		Receiver.Poll(Port);
		SendNative(1);
		SendTalent(2);
		NextFramePoll();

		const int32_t OtherPort = Testing::FindFreeUdpPort();
		// This second Poll in the same frame still rebinds, because the once-per-frame rule does
		// not stop a port change.
		Receiver.Poll(OtherPort);
		EXPECT_EQ(Receiver.GetBoundPort(), OtherPort);
		FOrvixCameraPose Camera;
		FOrvixTalentPose Talent;
		EXPECT_TRUE(Receiver.GetLatest(1, Camera));
		EXPECT_TRUE(Receiver.GetTalent(2, Talent));

		SendNative(3, 0.0, OtherPort);
		NextFramePoll(OtherPort);
		EXPECT_TRUE(Receiver.GetLatest(3, Camera));
		// Two camera datagrams were stored, one on each port; the talent datagram adds nothing to
		// this count.
		EXPECT_EQ(Receiver.GetPacketCount(), 2);
	}

	TEST_F(FOrvixLinkReceiverTest, PortHeldByAnotherSocketRetriesEveryFrameAndRecovers)
	{
		// A socket that sends before binding gets an ephemeral port without address reuse,
		// so the receiver cannot share it.
		std::string Error;
		std::unique_ptr<FUdpSocket> Holder = FUdpSocket::OpenSender(Error);
		ASSERT_TRUE(Holder) << Error;
		const uint8_t Byte = 0;
		ASSERT_TRUE(Holder->SendTo("127.0.0.1", Port, &Byte, 1, Error)) << Error;
		// The sender's ephemeral port, which the receiver is then asked to bind.
		const int32_t HeldPort = Holder->GetLocalPort();
		ASSERT_NE(HeldPort, 0);

		Receiver.Poll(HeldPort);
		// A failed bind still records the requested port as the bound port, and the error names
		// it.
		EXPECT_EQ(Receiver.GetError(), CannotListen(HeldPort));
		EXPECT_EQ(Receiver.GetBoundPort(), HeldPort);
		NextFramePoll(HeldPort);
		EXPECT_EQ(Receiver.GetError(), CannotListen(HeldPort));

		Holder.reset();
		// The port is free again, but this frame already made its attempt, so the error stays
		// until the next frame.
		Receiver.Poll(HeldPort);
		EXPECT_EQ(Receiver.GetError(), CannotListen(HeldPort)) << "no second attempt within one frame";
		NextFramePoll(HeldPort);
		EXPECT_EQ(Receiver.GetError(), "");
		EXPECT_EQ(Receiver.GetBoundPort(), HeldPort);

		SendNative(1, 0.0, HeldPort);
		NextFramePoll(HeldPort);
		EXPECT_EQ(Receiver.GetPacketCount(), 1);
	}

	TEST_F(FOrvixLinkReceiverTest, PortsOutsideTheRangeAreRefusedNotTruncated)
	{
		// Each value fails with the usual bind message and is still reported as the bound port.
		for (const int32_t Bad : {0, -1, 65536, 65536 + Port})
		{
			SCOPED_TRACE(Bad);
			NextFramePoll(Bad);
			EXPECT_EQ(Receiver.GetError(), CannotListen(Bad));
			EXPECT_EQ(Receiver.GetBoundPort(), Bad);
		}
		// 65536 + Port would land on Port if truncated to 16 bits: nothing may be listening there.
		SendNative(1);
		NextFramePoll(65536 + Port);
		// Had the receiver bound Port after truncation, the datagram sent above would be counted
		// here.
		EXPECT_EQ(Receiver.GetPacketCount(), 0);
	}

	TEST_F(FOrvixLinkReceiverTest, CloseThenPollInTheSameFrameOpensAgain)
	{
		Receiver.Poll(Port);
		Receiver.Close();
		// Close clears the bound port to 0, and the Poll after it in the same frame binds again
		// instead of being skipped as this frame's repeat.
		EXPECT_EQ(Receiver.GetBoundPort(), 0);
		Receiver.Poll(Port);
		EXPECT_EQ(Receiver.GetBoundPort(), Port);
		SendNative(1);
		NextFramePoll();
		EXPECT_EQ(Receiver.GetPacketCount(), 1);
	}

	TEST_F(FOrvixLinkReceiverTest, NativeTakesPrecedenceOverFreeDForOneSecondPerCameraNumber)
	{
		Receiver.Poll(Port);
		SendNative(1, 1.0);
		NextFramePoll();

		// This is half a second after camera 1's native pose. FreeD for 1 is dropped, while FreeD
		// for 2, which has no native pose, is stored, so the count goes from 1 to 2.
		Clock.Set(1000.5);
		SendFreeD(1, 6400);
		SendFreeD(2, 6400);
		NextFramePoll();
		FOrvixCameraPose Pose;
		ASSERT_TRUE(Receiver.GetLatest(1, Pose));
		EXPECT_TRUE(Pose.bNative) << "FreeD within a second of native is dropped";
		ASSERT_TRUE(Receiver.GetLatest(2, Pose)) << "the rule holds per camera number";
		EXPECT_FALSE(Pose.bNative);
		EXPECT_EQ(Receiver.GetPacketCount(), 2);

		// 0.9999 s after the native pose is still inside the window, so this FreeD is dropped and
		// the count stays 2.
		Clock.Set(1000.9999);
		SendFreeD(1);
		NextFramePoll();
		ASSERT_TRUE(Receiver.GetLatest(1, Pose));
		EXPECT_TRUE(Pose.bNative);
		EXPECT_EQ(Receiver.GetPacketCount(), 2);

		// Exactly 1.0 s later FreeD is kept again, so the window excludes its end: precedence
		// lasts only while less than a second has passed.
		Clock.Set(1001.0);
		SendFreeD(1, 6400);
		NextFramePoll();
		ASSERT_TRUE(Receiver.GetLatest(1, Pose));
		EXPECT_FALSE(Pose.bNative) << "a full second after the last native pose FreeD is stored again";
		EXPECT_EQ(Pose.ReceivedTime, 1001.0);
		EXPECT_EQ(Receiver.GetPacketCount(), 3);

		Clock.Set(1001.1);
		// Native X 2.0 metres arrives as 200.0 and replaces the FreeD pose only 0.1 s after it was
		// stored.
		SendNative(1, 2.0);
		NextFramePoll();
		ASSERT_TRUE(Receiver.GetLatest(1, Pose));
		EXPECT_TRUE(Pose.bNative) << "native always replaces FreeD";
		EXPECT_EQ(Pose.Location.X, 200.0);
	}

	TEST_F(FOrvixLinkReceiverTest, LatestOfZeroOrNegativeFollowsWhicheverCameraSpokeLast)
	{
		FOrvixCameraPose Pose;
		// A marker value that shows whether a failed lookup wrote into the record.
		Pose.CameraId = 77;
		Receiver.Poll(Port);
		EXPECT_FALSE(Receiver.GetLatest(0, Pose));
		EXPECT_FALSE(Receiver.GetLatest(5, Pose));
		EXPECT_EQ(Pose.CameraId, 77) << "false leaves the record alone";

		// Camera 1, then 2, then 1 again: each lookup with 0 or a negative number must return
		// whichever camera spoke last.
		const uint8_t Cameras[] = {1, 2, 1};
		for (const uint8_t Camera : Cameras)
		{
			SendNative(Camera);
			NextFramePoll();
			ASSERT_TRUE(Receiver.GetLatest(0, Pose));
			EXPECT_EQ(Pose.CameraId, Camera);
			ASSERT_TRUE(Receiver.GetLatest(-3, Pose));
			EXPECT_EQ(Pose.CameraId, Camera);
		}
		EXPECT_FALSE(Receiver.GetLatest(5, Pose));
	}

	TEST_F(FOrvixLinkReceiverTest, TalentTrafficAloneLeavesTheCamerasAlone)
	{
		Receiver.Poll(Port);
		SendTalent(3);
		// Talent number 0 is ignored: it is neither stored nor, as CountsEveryDatagramPerNumber
		// shows, counted.
		SendTalent(0);
		NextFramePoll();
		FOrvixCameraPose Camera;
		EXPECT_FALSE(Receiver.GetLatest(0, Camera));
		EXPECT_EQ(Receiver.GetPacketCount(), 0);
		FOrvixTalentPose Talent;
		ASSERT_TRUE(Receiver.GetTalent(3, Talent));
		EXPECT_EQ(Talent.TalentId, 3);
		EXPECT_EQ(Talent.ReceivedTime, 1000.0);
		// Unlike GetLatest, GetTalent gives 0 and negative numbers no meaning of their own: they
		// return false.
		EXPECT_FALSE(Receiver.GetTalent(0, Talent));
		EXPECT_FALSE(Receiver.GetTalent(-3, Talent));
		EXPECT_FALSE(Receiver.GetTalent(4, Talent));
	}

	TEST_F(FOrvixLinkReceiverTest, MalformedDatagramsAreIgnored)
	{
		Receiver.Poll(Port);
		// Neither the three-byte datagram nor the FreeD message with one bit flipped in its last,
		// checksum byte is counted; only native camera 6 is.
		Send(std::array<uint8_t, 3>{'O', 'V', 'X'});
		std::array<uint8_t, 29> BadChecksum = Host::EncodeFreeD({});
		BadChecksum[28] = uint8_t(BadChecksum[28] ^ 1);
		Send(BadChecksum);
		SendNative(6);
		NextFramePoll();
		EXPECT_EQ(Receiver.GetPacketCount(), 1);
	}

	TEST(FOrvixLinkReceiverBoundTest, ReadsAtMostOneThousandDatagramsPerFrame)
	{
		// Linux charges each small datagram several hundred bytes of receive buffer, so 1500 of them
		// need far more than 256 KiB; the test asks for more and checks the system grants it.
		constexpr int32_t BufferBytes = 4 << 20;
		constexpr int32_t Waiting = 1500;
		std::string Error;
		const std::unique_ptr<FUdpSocket> Sender = FUdpSocket::OpenSender(Error);
		ASSERT_TRUE(Sender) << Error;
		const std::array<uint8_t, 64> Datagram = Host::EncodeOrvixCamera({});
		{
			// The probe first checks that one socket on this system can hold all 1500 datagrams at
			// once. If it holds fewer, the 1000 limit could not be reached, so the test is
			// skipped.
			const std::unique_ptr<FUdpSocket> Probe = FUdpSocket::OpenReceiver(0, BufferBytes, Error);
			ASSERT_TRUE(Probe) << Error;
			for (int32_t Index = 0; Index < Waiting; ++Index)
			{
				ASSERT_TRUE(Sender->SendTo("127.0.0.1", Probe->GetLocalPort(), Datagram.data(), 64, Error)) << Error;
			}
			uint8_t Buffer[512];
			int32_t Held = 0;
			int32_t Size = 0;
			// This drain stops at the first zero-size or failed read, which serves here since
			// every datagram sent is 64 bytes.
			while (Probe->Recv(Buffer, sizeof(Buffer), Size) && Size > 0)
			{
				++Held;
			}
			if (Held < Waiting)
			{
				GTEST_SKIP() << "this system holds only " << Held << " waiting datagrams per socket";
			}
		}

		FManualClock Clock;
		FManualFrameCounter Frames;
		FOrvixLinkReceiver Receiver(BufferBytes);
		const int32_t Port = Testing::FindFreeUdpPort();
		Receiver.Poll(Port);
		for (int32_t Index = 0; Index < Waiting; ++Index)
		{
			ASSERT_TRUE(Sender->SendTo("127.0.0.1", Port, Datagram.data(), 64, Error)) << Error;
		}
		Frames.Advance();
		// 1500 datagrams are waiting: this poll reads 1000 of them and the next frame's poll reads
		// the other 500, so the count reaches 1500 only after two frames.
		Receiver.Poll(Port);
		EXPECT_EQ(Receiver.GetPacketCount(), 1000);
		Frames.Advance();
		Receiver.Poll(Port);
		EXPECT_EQ(Receiver.GetPacketCount(), 1500);
	}

#if defined(__linux__)
	TEST(FOrvixLinkReceiverBoundTest, CountsWhatTheSystemDroppedInAFlood)
	{
		// The smallest buffer the system grants holds a few dozen datagrams: most of the burst is lost.
		constexpr int32_t Burst = 3000;
		std::string Error;
		const std::unique_ptr<FUdpSocket> Sender = FUdpSocket::OpenSender(Error);
		ASSERT_TRUE(Sender) << Error;
		const std::array<uint8_t, 64> Datagram = Host::EncodeOrvixCamera({});
		FManualClock Clock;
		FManualFrameCounter Frames;
		// A request of 1 byte gets the smallest buffer the system allows.
		FOrvixLinkReceiver Receiver(1);
		const int32_t Port = Testing::FindFreeUdpPort();
		Receiver.Poll(Port);
		ASSERT_EQ(Receiver.GetError(), "");
		for (int32_t Index = 0; Index < Burst; ++Index)
		{
			ASSERT_TRUE(Sender->SendTo("127.0.0.1", Port, Datagram.data(), 64, Error)) << Error;
		}
		Frames.Advance();
		Receiver.Poll(Port);
		// The system tells its count with the next datagram it keeps.
		Clock.Set(5.0);
		ASSERT_TRUE(Sender->SendTo("127.0.0.1", Port, Datagram.data(), 64, Error)) << Error;
		Frames.Advance();
		Receiver.Poll(Port);
		EXPECT_GT(Receiver.GetDroppedCount(), 0);
		// Every datagram is either read or dropped: 3000 in the burst plus the one sent after,
		// 3001 in all.
		EXPECT_EQ(Receiver.GetReadCount() + Receiver.GetDroppedCount(), Burst + 1);
		// The drop time is the clock reading when the drop count was learned, with the extra
		// datagram, not when the burst was lost.
		EXPECT_EQ(Receiver.GetLastDropTime(), 5.0);
	}
#endif

	TEST_F(FOrvixLinkReceiverTest, ARefusedFloodCostsNoMoreWithALongSenderList)
	{
		// 10,000 single addresses and ranges, none of them the sender, looked up as a sorted set.
		std::vector<FOrvixIpv4Range> Ranges;
		for (uint32_t Index = 0; Index < 10000; ++Index)
		{
			// Block Index starts at 0x0A000000 + 4 × Index: even blocks are one address and odd
			// blocks a /30 of four, so 0x0A000001 to 03 fall between blocks. For example,
			// 0x0A009C3C is in block 9999, which is odd, and lies inside its /30, while 0x0A009C40
			// would be block 10000, past the last.
			Ranges.push_back({0x0A000000u + Index * 4, Index % 2 == 0 ? 0xFFFFFFFFu : 0xFFFFFFFCu});
		}
		Ranges.push_back({0xC0A80100u, 0xFFFFFF00u});
		const FOrvixSenderSet Set(Ranges);
		const struct
		{
			uint32_t Address;
			bool bAllowed;
		} Cases[] = {{0x0A000000u, true}, {0x0A000001u, false}, {0x0A000006u, true}, {0x0A000007u, true}, {0x0A009C3Cu, true},
			{0x0A009C40u, false}, {0xC0A801FFu, true}, {0xC0A80200u, false}, {0x7F000001u, false}, {0u, false}, {0xFFFFFFFFu, false}};
		for (const auto& Case : Cases)
		{
			EXPECT_EQ(Set.Contains(Case.Address), Case.bAllowed) << FormatIpv4(Case.Address);
			const bool bLinear =
				std::any_of(Ranges.begin(), Ranges.end(), [&](const FOrvixIpv4Range& Range) { return Range.Contains(Case.Address); });
			// Each answer is also checked against a plain scan of every range, which needs no
			// sorting.
			EXPECT_EQ(Set.Contains(Case.Address), bLinear) << FormatIpv4(Case.Address);
		}
		EXPECT_TRUE(FOrvixSenderSet({{0u, 0u}}).Contains(0xFFFFFFFFu)) << "0.0.0.0/0 holds every address";
		// The two ranges overlap at the top of the address space, and 0xFFFFFFFE is held only by
		// the second, so the lookup must not stop at the first.
		EXPECT_TRUE(FOrvixSenderSet({{0xFFFFFFFFu, 0xFFFFFFFFu}, {0xFFFFFFFEu, 0xFFFFFFFFu}}).Contains(0xFFFFFFFEu));
	}

	TEST(FOrvixLinkReceiverSettingsTest, SettingsThatDidNotChangeAreNotReadAgain)
	{
		FManualFrameCounter Frames;
		FOrvixLinkReceiver Receiver;
		FOrvixLinkSettings Settings;
		for (int Index = 0; Index < 2000; ++Index)
		{
			Settings.TrackingSources += Printf("10.%d.%d.0/24, ", Index / 256, Index % 256);
		}
		Settings.TrackingSources += "127.0.0.1";
		Settings.Port = Testing::FindFreeUdpPort();
		PollTracking(Receiver, Settings);
		// The address of the parsed array: the same pointer after the next PollTracking shows the
		// list was not parsed into a new array.
		const FOrvixIpv4Range* Read = Receiver.GetOptions().Sources.data();
		Frames.Advance();
		PollTracking(Receiver, Settings);
		EXPECT_EQ(Receiver.GetOptions().Sources.data(), Read) << "the same list is not read again";
		Settings.TrackingSources = "127.0.0.1";
		Frames.Advance();
		PollTracking(Receiver, Settings);
		EXPECT_EQ(Receiver.GetOptions().Sources.size(), 1u) << "a changed list is";
	}

	TEST_F(FOrvixLinkReceiverTest, PortConflictWritesTheSystemsReasonToTheLogOncePerFailure)
	{
		// A port held alone and one held with address reuse must both keep the receiver from
		// binding.
		for (const EUdpPortSharing Sharing : {EUdpPortSharing::Alone, EUdpPortSharing::ReuseAddress})
		{
			FOrvixLinkReceiver Fresh;
			FCapturingLogSink Log;
			{
				const FExclusiveUdpPort Holder(0, Sharing);
				ASSERT_NE(Holder.GetPort(), 0) << Holder.GetError();
				// Three frames mean three bind attempts, yet the log gets one warning for the
				// whole failure.
				for (int Frame = 0; Frame < 3; ++Frame)
				{
					Frames.Advance();
					Fresh.Poll(Holder.GetPort());
				}
				EXPECT_EQ(Fresh.GetError(), CannotListen(Holder.GetPort()));
				const std::vector<std::string> Lines = Log.GetLines();
				ASSERT_EQ(Lines.size(), 1u) << "three retries, one failure";
				// rfind at position 0 is a starts-with test, since the system's own reason after
				// 'bind failed: ' varies.
				EXPECT_EQ(
					Lines[0].rfind(Printf("LogOrvixLink: Warning: Could not listen on UDP port %d: bind failed: ", Holder.GetPort()), 0),
					0u)
					<< Lines[0];
			}
			Frames.Advance();
			// The holder is gone once its scope ends, so polling the port the receiver still
			// reports binds it and clears the error.
			Fresh.Poll(Fresh.GetBoundPort());
			EXPECT_EQ(Fresh.GetError(), "");
		}
	}

	TEST_F(FOrvixLinkReceiverTest, AnEmptyDatagramDoesNotEndTheDrain)
	{
		Receiver.Poll(Port);
		SendNative(1);
		// A zero-byte datagram between two cameras must not stop the read loop, or camera 2 would
		// stay in the socket until the next frame.
		Send(std::array<uint8_t, 0>{});
		SendNative(2);
		NextFramePoll();
		EXPECT_EQ(Receiver.GetPacketCount(), 2);
		EXPECT_EQ(Receiver.GetCameraCounts(), (std::map<int32_t, int64_t>{{1, 1}, {2, 1}}));
	}

	TEST_F(FOrvixLinkReceiverTest, CountsEveryDatagramPerNumber)
	{
		Receiver.Poll(Port);
		for (int Index = 0; Index < 5; ++Index)
		{
			SendNative(1);
			SendTalent(4);
		}
		SendFreeD(1); // dropped: native precedence
		SendTalent(0); // ignored
		NextFramePoll();
		// Camera 1 counts only its 5 native datagrams, not the dropped FreeD, and talent 0 adds no
		// entry.
		EXPECT_EQ(Receiver.GetCameraCounts(), (std::map<int32_t, int64_t>{{1, 5}}));
		EXPECT_EQ(Receiver.GetTalentCounts(), (std::map<int32_t, int64_t>{{4, 5}}));
	}

	TEST_F(FOrvixLinkReceiverTest, OnlyAllowedSendersMoveTheCamera)
	{
		const struct
		{
			const char* Name;
			const char* Sources;
			bool bAccepted;
		} Cases[] = {
			{"EmptyListAllowsAny", "", true},
			{"ExactAddress", "192.168.1.20, 127.0.0.1", true},
			{"RangeHoldingLoopback", "127.0.0.0/8", true},
			{"OtherRange", "10.0.0.0/24", false},
			{"MalformedEntryRefusesAll", "127.0.0.1, 127.0.0.300", false},
			{"MalformedPrefixRefusesAll", "127.0.0.0/33", false},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			// Each case uses a fresh receiver and a fresh port, so one list's options cannot carry
			// over to the next.
			FOrvixLinkReceiver Fresh;
			FOrvixLinkSettings Settings;
			Settings.TrackingSources = Case.Sources;
			Fresh.SetOptions(MakeTrackingOptions(Settings));
			const int32_t FreshPort = Testing::FindFreeUdpPort();
			Frames.Advance();
			Fresh.Poll(FreshPort);
			SendNative(1, 0.0, FreshPort);
			SendTalent(2, FreshPort);
			Frames.Advance();
			Fresh.Poll(FreshPort);

			FOrvixCameraPose Pose;
			FOrvixTalentPose Talent;
			EXPECT_EQ(Fresh.GetLatest(1, Pose), Case.bAccepted);
			EXPECT_EQ(Fresh.GetTalent(2, Talent), Case.bAccepted);
			EXPECT_EQ(Fresh.GetRefusedCount(), Case.bAccepted ? 0 : 2);
			EXPECT_EQ(Fresh.GetLastRefusedSender(), Case.bAccepted ? 0u : 0x7F000001u);
		}
	}

	TEST(FOrvixLinkReceiverSettingsTest, AMalformedSenderListIsReportedOnceAndNamed)
	{
		FCapturingLogSink Log;
		FOrvixLinkReceiver Receiver;
		FOrvixLinkSettings Settings;
		Settings.TrackingSources = "10.0.0.0/24, 10.0.0.x";
		for (int Frame = 0; Frame < 3; ++Frame)
		{
			// The same malformed list set three times, as three frames would, yields one warning.
			Receiver.SetOptions(MakeTrackingOptions(Settings));
		}
		EXPECT_EQ(Receiver.GetOptions().Problem,
			"TrackingSources: '10.0.0.x' is not an IPv4 address or address/prefix (no sender is accepted until it is fixed)");
		ASSERT_EQ(Log.GetLines().size(), 1u);
		EXPECT_EQ(Log.GetLines()[0], "LogOrvixLink: Warning: Tracking settings: " + Receiver.GetOptions().Problem);
	}

	// The delay is judged on the manual clock, with datagrams handed in as Poll would.
	class FOrvixLinkReceiverDelayTest : public testing::Test
	{
	protected:
		// Only the delay is set; every other option keeps its default.
		void SetDelayMs(float DelayMs)
		{
			FOrvixLinkSettings Settings;
			Settings.TrackingDelayMs = DelayMs;
			Receiver.SetOptions(MakeTrackingOptions(Settings));
		}

		void Camera(double Seconds, double X, float Yaw, float VerticalFov = 40.0f)
		{
			Clock.Set(Seconds);
			Host::FOrvixCameraDatagram Datagram;
			Datagram.Position[0] = X;
			// The camera looks along its -Z; turning it about the host's Z turns the yaw.
			const double Half = Yaw * 0.017453292519943295 * 0.5;
			const float Level[4] = {0.70710678f, 0.0f, 0.0f, 0.70710678f}; // -Z onto +Y: level, looking along host +Y
			const float Turn[4] = {0.0f, 0.0f, float(std::sin(Half)), float(std::cos(Half))};
			// These four lines form the quaternion product Turn × Level in (x, y, z, w) order: the
			// camera is levelled first, then turned by Yaw about Z.
			Datagram.Orientation[0] = Turn[3] * Level[0] + Turn[0] * Level[3] + Turn[1] * Level[2] - Turn[2] * Level[1];
			Datagram.Orientation[1] = Turn[3] * Level[1] - Turn[0] * Level[2] + Turn[1] * Level[3] + Turn[2] * Level[0];
			Datagram.Orientation[2] = Turn[3] * Level[2] + Turn[0] * Level[1] - Turn[1] * Level[0] + Turn[2] * Level[3];
			Datagram.Orientation[3] = Turn[3] * Level[3] - Turn[0] * Level[0] - Turn[1] * Level[1] - Turn[2] * Level[2];
			Datagram.VerticalFov = VerticalFov;
			const auto Bytes = Host::EncodeOrvixCamera(Datagram);
			// Handed straight in as Poll would, with 64 bytes and the loopback sender 0x7F000001;
			// the clock already reads Seconds, which stamps this pose.
			Receiver.HandleDatagram(Bytes.data(), 64, 0x7F000001u);
		}

		void Talent(double Seconds, double X)
		{
			Clock.Set(Seconds);
			Host::FOrvixTalentDatagram Datagram;
			Datagram.TalentId = 3;
			Datagram.Base[0] = X;
			const auto Bytes = Host::EncodeOrvixTalent(Datagram);
			Receiver.HandleDatagram(Bytes.data(), 64, 0x7F000001u);
		}

		// Starts at 100.0, the time of the first pose in each delay test.
		FManualClock Clock{100.0};
		FOrvixLinkReceiver Receiver;
	};

	TEST_F(FOrvixLinkReceiverDelayTest, WithoutADelayTheLatestPoseIsUsed)
	{
		SetDelayMs(0.0f);
		Camera(100.0, 0.0, 0.0f);
		Camera(100.1, 1.0, 90.0f);
		FOrvixCameraPose Pose;
		ASSERT_TRUE(Receiver.GetLatest(1, Pose));
		// Without a delay the newest pose, X 1.0 m, is returned as 100.0.
		EXPECT_EQ(Pose.Location.X, 100.0);
		EXPECT_EQ(Receiver.GetHistoryBytes(), 0u) << "no history is kept without a delay";
	}

	TEST_F(FOrvixLinkReceiverDelayTest, PoseAsItWasTheDelayAgoIsInterpolated)
	{
		// With a 50 ms delay, at time Now the receiver gives the pose as it was at Now − 0.05.
		SetDelayMs(50.0f);
		Camera(100.0, 0.0, 0.0f, 30.0f);
		Camera(100.1, 1.0, 90.0f, 50.0f);
		Talent(100.0, 0.0);
		Talent(100.1, 2.0);

		const struct
		{
			const char* Name;
			double Now;
			double X;
			double Yaw;
		} Cases[] = {
			{"Midway", 100.1, 50.0, 45.0},
			{"AtTheNewestPose", 100.15, 100.0, 90.0},
			{"LaterStillTheNewest", 101.0, 100.0, 90.0},
			{"BeforeTheHistoryTheOldest", 100.0, 0.0, 0.0},
		};
		// Now 100.1 aims at 100.05, halfway between the poses, so X is 50 and yaw 45. At 100.15
		// the aim is 100.1, the newest pose, and later aims stay on it. At 100.0 the aim is 99.95,
		// before the history, which gives the oldest pose.
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			Clock.Set(Case.Now);
			FOrvixCameraPose Pose;
			ASSERT_TRUE(Receiver.GetLatest(1, Pose));
			EXPECT_NEAR(Pose.Location.X, Case.X, 1e-6);
			// Turning the host's camera by a about its Z gives the Unreal yaw -90 - a.
			EXPECT_NEAR(FRotator::NormalizeAxis(Pose.Rotation.Yaw - (-90.0 - Case.Yaw)), 0.0, 1e-3) << Pose.Rotation.Yaw;
			FOrvixCameraPose Any;
			ASSERT_TRUE(Receiver.GetLatest(0, Any));
			EXPECT_EQ(Any.Location.X, Pose.Location.X) << "camera 0 follows the same delayed pose";
			FOrvixTalentPose Card;
			ASSERT_TRUE(Receiver.GetTalent(3, Card));
			// The talent's X runs from 0 to 2 m, that is 0 to 200, so at each case it is twice the
			// camera's.
			EXPECT_NEAR(Card.Location.X, Case.X * 2.0, 1e-6);
		}
		Clock.Set(100.1);
		FOrvixCameraPose Midway;
		ASSERT_TRUE(Receiver.GetLatest(1, Midway));
		FOrvixCameraPose First;
		FOrvixCameraPose Second;
		Clock.Set(100.05);
		ASSERT_TRUE(Receiver.GetLatest(1, First));
		Clock.Set(100.15);
		ASSERT_TRUE(Receiver.GetLatest(1, Second));
		// First aims at 100.0 and gets the oldest field of view, 30, while Second gets the newest,
		// 50, so the midway pose must read their mean, 40.
		EXPECT_NEAR(Midway.FieldOfView, (First.FieldOfView + Second.FieldOfView) / 2.0f, 1e-3f);
		EXPECT_EQ(Midway.ReceivedTime, 100.1) << "the age of the pose is that of the newer datagram";
	}

	TEST_F(FOrvixLinkReceiverDelayTest, PosesFarApartBlendToFiniteValues)
	{
		SetDelayMs(100.0f);
		// ±1.7e306 m become ±1.7e308 units, near the largest double, and their difference,
		// 3.4e308, does not fit in a double. The loop below checks that every blend between them
		// stays finite.
		Camera(100.0, -1.7e306, 0.0f);
		Camera(100.1, 1.7e306, 90.0f);
		Talent(100.0, -1.7e306);
		Talent(100.1, 1.7e306);
		// With a 100 ms delay these times aim from 100.0 to about 100.1, across the span between
		// the two poses.
		for (double Now = 100.1; Now <= 100.2; Now += 0.01)
		{
			SCOPED_TRACE(Now);
			Clock.Set(Now);
			FOrvixCameraPose Pose;
			ASSERT_TRUE(Receiver.GetLatest(1, Pose));
			EXPECT_TRUE(std::isfinite(Pose.Location.X)) << Pose.Location.X;
			EXPECT_TRUE(std::isfinite(Pose.Rotation.Yaw));
			FOrvixTalentPose Card;
			ASSERT_TRUE(Receiver.GetTalent(3, Card));
			EXPECT_TRUE(std::isfinite(Card.Location.X)) << Card.Location.X;
		}
	}

	TEST_F(FOrvixLinkReceiverDelayTest, HistoryMemoryStaysFlatUnderAFlood)
	{
		SetDelayMs(500.0f);
		// 100,000 datagrams a second over 64 camera numbers, for one second and then for four more.
		const auto Flood = [this](double From, double Seconds) {
			for (int64_t Index = 0; Index < int64_t(Seconds * 100000.0); ++Index)
			{
				Clock.Set(From + double(Index) / 100000.0);
				Host::FOrvixCameraDatagram Datagram;
				Datagram.CameraId = uint8_t(1 + Index % 64);
				const auto Bytes = Host::EncodeOrvixCamera(Datagram);
				Receiver.HandleDatagram(Bytes.data(), 64, 0x7F000001u);
			}
		};
		Flood(100.0, 1.0);
		const size_t AfterOneSecond = Receiver.GetHistoryBytes();
		Flood(101.0, 4.0);
		EXPECT_GT(AfterOneSecond, 0u);
		// History memory after five seconds equals that after one, so it does not grow with
		// running time once the first second has passed.
		EXPECT_EQ(Receiver.GetHistoryBytes(), AfterOneSecond);
	}
}

#include "Core/Tracking/OrvixLinkReceiver.h"

#include "Core/Platform/ManualTime.h"
#include "Core/Platform/StringFormat.h"
#include "Core/Platform/UdpSocket.h"
#include "Host/Tracking/TrackingDatagrams.h"
#include "Support/FreeUdpPort.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvix
{
	namespace
	{
		std::string CannotListen(int32_t Port)
		{
			return Printf("Could not listen on UDP port %d (another program uses it? Live Link's FreeD source on the same port must be removed)", Port);
		}

		class FOrvixLinkReceiverTest : public testing::Test
		{
		protected:
			void SetUp() override
			{
				std::string Error;
				Sender = FUdpSocket::OpenSender(Error);
				ASSERT_TRUE(Sender) << Error;
				Port = Testing::FindFreeUdpPort();
			}

			template <size_t Size>
			void Send(const std::array<uint8_t, Size>& Bytes, int32_t ToPort = 0)
			{
				std::string Error;
				ASSERT_TRUE(Sender->SendTo("127.0.0.1", ToPort != 0 ? ToPort : Port, Bytes.data(), int32_t(Size), Error)) << Error;
			}

			void SendNative(uint8_t CameraId, double X = 0.0, int32_t ToPort = 0)
			{
				Host::FOrvixCameraDatagram Datagram;
				Datagram.CameraId = CameraId;
				Datagram.Position[0] = X;
				Send(Host::EncodeOrvixCamera(Datagram), ToPort);
			}

			void SendFreeD(uint8_t CameraId, int32_t X = 0)
			{
				Host::FFreeDMessage Message;
				Message.CameraId = CameraId;
				Message.X = X;
				Send(Host::EncodeFreeD(Message));
			}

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

		SendNative(1);
		Receiver.Poll(Port);
		EXPECT_EQ(Receiver.GetPacketCount(), 0) << "the frame's work was done by the first poll";

		NextFramePoll();
		EXPECT_EQ(Receiver.GetPacketCount(), 1);
		FOrvixCameraPose Pose;
		ASSERT_TRUE(Receiver.GetLatest(1, Pose));
		EXPECT_TRUE(Pose.bNative);
		EXPECT_EQ(Pose.ReceivedTime, 1000.0);
	}

	TEST_F(FOrvixLinkReceiverTest, PortChangeInTheSameFrameMovesTheSocketAndKeepsBothMaps)
	{
		Receiver.Poll(Port);
		SendNative(1);
		SendTalent(2);
		NextFramePoll();

		const int32_t OtherPort = Testing::FindFreeUdpPort();
		Receiver.Poll(OtherPort);
		EXPECT_EQ(Receiver.GetBoundPort(), OtherPort);
		FOrvixCameraPose Camera;
		FOrvixTalentPose Talent;
		EXPECT_TRUE(Receiver.GetLatest(1, Camera));
		EXPECT_TRUE(Receiver.GetTalent(2, Talent));

		SendNative(3, 0.0, OtherPort);
		NextFramePoll(OtherPort);
		EXPECT_TRUE(Receiver.GetLatest(3, Camera));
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
		const int32_t HeldPort = Holder->GetLocalPort();
		ASSERT_NE(HeldPort, 0);

		Receiver.Poll(HeldPort);
		EXPECT_EQ(Receiver.GetError(), CannotListen(HeldPort));
		EXPECT_EQ(Receiver.GetBoundPort(), HeldPort);
		NextFramePoll(HeldPort);
		EXPECT_EQ(Receiver.GetError(), CannotListen(HeldPort));

		Holder.reset();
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
		EXPECT_EQ(Receiver.GetPacketCount(), 0);
	}

	TEST_F(FOrvixLinkReceiverTest, CloseThenPollInTheSameFrameOpensAgain)
	{
		Receiver.Poll(Port);
		Receiver.Close();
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

		Clock.Set(1000.9999);
		SendFreeD(1);
		NextFramePoll();
		ASSERT_TRUE(Receiver.GetLatest(1, Pose));
		EXPECT_TRUE(Pose.bNative);
		EXPECT_EQ(Receiver.GetPacketCount(), 2);

		Clock.Set(1001.0);
		SendFreeD(1, 6400);
		NextFramePoll();
		ASSERT_TRUE(Receiver.GetLatest(1, Pose));
		EXPECT_FALSE(Pose.bNative) << "a full second after the last native pose FreeD is stored again";
		EXPECT_EQ(Pose.ReceivedTime, 1001.0);
		EXPECT_EQ(Receiver.GetPacketCount(), 3);

		Clock.Set(1001.1);
		SendNative(1, 2.0);
		NextFramePoll();
		ASSERT_TRUE(Receiver.GetLatest(1, Pose));
		EXPECT_TRUE(Pose.bNative) << "native always replaces FreeD";
		EXPECT_EQ(Pose.Location.X, 200.0);
	}

	TEST_F(FOrvixLinkReceiverTest, LatestOfZeroOrNegativeFollowsWhicheverCameraSpokeLast)
	{
		FOrvixCameraPose Pose;
		Pose.CameraId = 77;
		Receiver.Poll(Port);
		EXPECT_FALSE(Receiver.GetLatest(0, Pose));
		EXPECT_FALSE(Receiver.GetLatest(5, Pose));
		EXPECT_EQ(Pose.CameraId, 77) << "false leaves the record alone";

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
		SendTalent(0);
		NextFramePoll();
		FOrvixCameraPose Camera;
		EXPECT_FALSE(Receiver.GetLatest(0, Camera));
		EXPECT_EQ(Receiver.GetPacketCount(), 0);
		FOrvixTalentPose Talent;
		ASSERT_TRUE(Receiver.GetTalent(3, Talent));
		EXPECT_EQ(Talent.TalentId, 3);
		EXPECT_EQ(Talent.ReceivedTime, 1000.0);
		EXPECT_FALSE(Receiver.GetTalent(0, Talent));
		EXPECT_FALSE(Receiver.GetTalent(-3, Talent));
		EXPECT_FALSE(Receiver.GetTalent(4, Talent));
	}

	TEST_F(FOrvixLinkReceiverTest, MalformedDatagramsAreIgnored)
	{
		Receiver.Poll(Port);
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
			const std::unique_ptr<FUdpSocket> Probe = FUdpSocket::OpenReceiver(0, BufferBytes, Error);
			ASSERT_TRUE(Probe) << Error;
			for (int32_t Index = 0; Index < Waiting; ++Index)
			{
				ASSERT_TRUE(Sender->SendTo("127.0.0.1", Probe->GetLocalPort(), Datagram.data(), 64, Error)) << Error;
			}
			uint8_t Buffer[512];
			int32_t Held = 0;
			int32_t Size = 0;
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
		Receiver.Poll(Port);
		EXPECT_EQ(Receiver.GetPacketCount(), 1000);
		Frames.Advance();
		Receiver.Poll(Port);
		EXPECT_EQ(Receiver.GetPacketCount(), 1500);
	}
}

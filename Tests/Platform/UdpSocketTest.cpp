/*
 * Exercises FUdpSocket. OpenReceiver binds a port, where 0 picks a free one, or returns null with
 * a reason. OpenSender makes a socket whose SendTo takes a host and a port. HasPendingData and
 * Recv poll without blocking, and ReceiveMany fills an FUdpReceiveBatch. Most tests run over
 * loopback. Others check that a bound port cannot be shared with another socket in either
 * direction, and a broadcast is sent only inside a private network.
 */
#include "Core/Platform/UdpSocket.h"

#include "Support/ExclusiveUdpPort.h"
#include "Support/PrivateNetwork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Orvix
{
	namespace
	{
		// 64 * 1024 = 65536 bytes, passed as the buffer size to every OpenReceiver call here.
		constexpr int32_t ReceiveBufferBytes = 64 * 1024;

		// Loopback delivery is not instant; wait for it, but never without a bound.
		bool WaitForData(const FUdpSocket& Socket)
		{
			// Polls every millisecond for at most five seconds; false lets the caller fail instead
			// of hanging.
			const auto GiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
			while (!Socket.HasPendingData())
			{
				if (std::chrono::steady_clock::now() > GiveUp)
				{
					return false;
				}
				std::this_thread::sleep_for(std::chrono::milliseconds(1));
			}
			return true;
		}

		std::vector<uint8_t> Bytes(const std::string& Text)
		{
			return std::vector<uint8_t>(Text.begin(), Text.end());
		}

		// A receiver on a free port and a sender, talking over loopback.
		class FUdpLoopbackTest : public testing::Test
		{
		protected:
			// A fatal failure here skips the test body, so no test goes on to use a null socket.
			void SetUp() override
			{
				std::string Error;
				Receiver = FUdpSocket::OpenReceiver(0, ReceiveBufferBytes, Error);
				ASSERT_NE(Receiver, nullptr) << Error;
				Sender = FUdpSocket::OpenSender(Error);
				ASSERT_NE(Sender, nullptr) << Error;
			}

			// Sends to this fixture's receiver port and returns the result, so callers can ASSERT
			// on it.
			bool Send(const std::string& Host, const std::vector<uint8_t>& Datagram)
			{
				std::string Error;
				const bool bSent =
					Sender->SendTo(Host, Receiver->GetLocalPort(), Datagram.data(), static_cast<int32_t>(Datagram.size()), Error);
				EXPECT_TRUE(bSent) << Error;
				return bSent;
			}

			std::unique_ptr<FUdpSocket> Receiver;
			std::unique_ptr<FUdpSocket> Sender;
		};
	}

	TEST(FUdpSocketTest, PortZeroBindsAFreePortAndReportsIt)
	{
		std::string Error;
		const auto First = FUdpSocket::OpenReceiver(0, ReceiveBufferBytes, Error);
		ASSERT_NE(First, nullptr) << Error;
		const auto Second = FUdpSocket::OpenReceiver(0, ReceiveBufferBytes, Error);
		ASSERT_NE(Second, nullptr) << Error;

		EXPECT_GT(First->GetLocalPort(), 0);
		EXPECT_LE(First->GetLocalPort(), 65535);
		// Two receivers open at once must each get their own port.
		EXPECT_NE(First->GetLocalPort(), Second->GetLocalPort());
	}

	TEST_F(FUdpLoopbackTest, DatagramsArriveWholeAndInOrder)
	{
		EXPECT_FALSE(Receiver->HasPendingData());

		// The middle datagram is 64 bytes of 0xA5; the 512-byte buffer below holds each datagram
		// whole.
		const std::vector<std::vector<uint8_t>> Sent = {Bytes("OVXC first"), std::vector<uint8_t>(64, 0xA5), Bytes("third")};
		for (const std::vector<uint8_t>& Datagram : Sent)
		{
			ASSERT_TRUE(Send("127.0.0.1", Datagram));
		}

		for (const std::vector<uint8_t>& Expected : Sent)
		{
			// Recv does not wait, so each read first waits for data.
			ASSERT_TRUE(WaitForData(*Receiver));
			uint8_t Buffer[512];
			int32_t Read = -1;
			ASSERT_TRUE(Receiver->Recv(Buffer, sizeof(Buffer), Read));
			EXPECT_EQ(std::vector<uint8_t>(Buffer, Buffer + Read), Expected);
		}
		EXPECT_FALSE(Receiver->HasPendingData());
	}

	TEST(FUdpSocketTest, RecvWithNothingWaitingReturnsAtOnce)
	{
		std::string Error;
		const auto Receiver = FUdpSocket::OpenReceiver(0, ReceiveBufferBytes, Error);
		ASSERT_NE(Receiver, nullptr) << Error;

		uint8_t Buffer[512];
		int32_t Read = -1;
		EXPECT_FALSE(Receiver->Recv(Buffer, sizeof(Buffer), Read));
		EXPECT_EQ(Read, 0);
		EXPECT_FALSE(Receiver->HasPendingData());
	}

	// Anyone on the network can send an empty datagram; it must not hide the ones behind it.
	TEST_F(FUdpLoopbackTest, EmptyDatagramIsReportedAndReadLikeAnyOther)
	{
		ASSERT_TRUE(Send("127.0.0.1", {}));
		ASSERT_TRUE(Send("127.0.0.1", Bytes("after")));

		ASSERT_TRUE(WaitForData(*Receiver));
		uint8_t Buffer[512];
		int32_t Read = -1;
		ASSERT_TRUE(Receiver->Recv(Buffer, sizeof(Buffer), Read));
		// An empty datagram makes Recv return true with Read 0, which tells it apart from nothing
		// waiting, where Recv returns false.
		EXPECT_EQ(Read, 0);

		ASSERT_TRUE(WaitForData(*Receiver));
		ASSERT_TRUE(Receiver->Recv(Buffer, sizeof(Buffer), Read));
		EXPECT_EQ(std::vector<uint8_t>(Buffer, Buffer + Read), Bytes("after"));
		EXPECT_FALSE(Receiver->HasPendingData());
	}

	TEST_F(FUdpLoopbackTest, SendsToAHostName)
	{
		// "localhost" must be resolved by name before sending.
		ASSERT_TRUE(Send("localhost", Bytes("by name")));
		EXPECT_TRUE(WaitForData(*Receiver));
	}

	TEST(FUdpSocketTest, PortOutsideTheRangeIsRefused)
	{
		// -1 lies below the range and 65536 one past it; the message is exact, for example "port
		// 65536 is outside 0 to 65535".
		for (const int32_t Port : {-1, 65536, 100000})
		{
			SCOPED_TRACE(Port);
			std::string Error;
			EXPECT_EQ(FUdpSocket::OpenReceiver(Port, ReceiveBufferBytes, Error), nullptr);
			EXPECT_EQ(Error, "port " + std::to_string(Port) + " is outside 0 to 65535");
		}
	}

	// Another program holds the port, with or without address reuse: our bind must fail loudly
	// rather than share the port and lose the tracking to the other socket.
	TEST(FUdpSocketTest, PortHeldByAnotherProgramIsRefusedUntilReleased)
	{
		for (const EUdpPortSharing Sharing : {EUdpPortSharing::Alone, EUdpPortSharing::ReuseAddress})
		{
			SCOPED_TRACE(Sharing == EUdpPortSharing::Alone ? "alone" : "with address reuse");
			int32_t Port = 0;
			{
				// Holder keeps the port for this block; once it is gone, the same port must open.
				const FExclusiveUdpPort Holder(0, Sharing);
				ASSERT_NE(Holder.GetPort(), 0) << Holder.GetError();
				Port = Holder.GetPort();

				std::string Error;
				EXPECT_EQ(FUdpSocket::OpenReceiver(Port, ReceiveBufferBytes, Error), nullptr);
				EXPECT_NE(Error.find("bind failed"), std::string::npos) << Error;
			}
			std::string Error;
			const auto Receiver = FUdpSocket::OpenReceiver(Port, ReceiveBufferBytes, Error);
			ASSERT_NE(Receiver, nullptr) << Error;
			EXPECT_EQ(Receiver->GetLocalPort(), Port);
		}
	}

	TEST(FUdpSocketTest, OurPortCannotBeSharedOrTakenOver)
	{
		std::string Error;
		const auto Receiver = FUdpSocket::OpenReceiver(0, ReceiveBufferBytes, Error);
		ASSERT_NE(Receiver, nullptr) << Error;
		for (const EUdpPortSharing Sharing : {EUdpPortSharing::Alone, EUdpPortSharing::ReuseAddress})
		{
			const FExclusiveUdpPort Intruder(Receiver->GetLocalPort(), Sharing);
			// A port of 0 from the holder marks a failed bind, as the use of GetError above shows.
			EXPECT_EQ(Intruder.GetPort(), 0) << (Sharing == EUdpPortSharing::Alone ? "plain bind" : "address reuse");
		}
	}

	TEST_F(FUdpLoopbackTest, ReceiveManyReadsInOrderWithSizesAndSenders)
	{
		FUdpReceiveBatch Batch;
		EXPECT_EQ(Receiver->ReceiveMany(Batch, FUdpReceiveBatch::Capacity), 0) << "nothing waits";

		// An empty datagram in the middle must not hide the ones behind it.
		const std::vector<std::vector<uint8_t>> Sent = {Bytes("one"), {}, std::vector<uint8_t>(64, 0x5A), Bytes("four")};
		for (const std::vector<uint8_t>& Datagram : Sent)
		{
			ASSERT_TRUE(Send("127.0.0.1", Datagram));
		}
		ASSERT_TRUE(WaitForData(*Receiver));

		std::vector<std::vector<uint8_t>> Read;
		const auto GiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
		// Loops until all four datagrams are read or five seconds pass, since they may arrive
		// across several calls.
		while (Read.size() < Sent.size() && std::chrono::steady_clock::now() < GiveUp)
		{
			// Three at most per call: the cap holds and the rest stays for the next call.
			const int32_t Count = Receiver->ReceiveMany(Batch, 3);
			ASSERT_LE(Count, 3);
			for (int32_t Index = 0; Index < Count; ++Index)
			{
				EXPECT_EQ(Batch.SenderAddresses[Index], 0x7F000001u);
				// Slot Index holds Sizes[Index] bytes of that datagram, so the empty one reads as
				// an empty vector.
				Read.emplace_back(Batch.GetSlot(Index), Batch.GetSlot(Index) + Batch.Sizes[Index]);
			}
		}
		EXPECT_EQ(Read, Sent);
		EXPECT_EQ(Receiver->ReceiveMany(Batch, FUdpReceiveBatch::Capacity), 0);
	}

	TEST_F(FUdpLoopbackTest, ReceiveManyCutsADatagramLongerThanASlot)
	{
		// SlotBytes + 100 bytes, which is 100 more than one slot holds.
		std::vector<uint8_t> Long(FUdpReceiveBatch::SlotBytes + 100, 0x11);
		ASSERT_TRUE(Send("127.0.0.1", Long));
		ASSERT_TRUE(Send("127.0.0.1", Bytes("next")));
		ASSERT_TRUE(WaitForData(*Receiver));
		FUdpReceiveBatch Batch;
		std::vector<int32_t> Sizes;
		const auto GiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
		while (Sizes.size() < 2 && std::chrono::steady_clock::now() < GiveUp)
		{
			// Asks for one datagram at a time, so each call's size lands in Sizes[0].
			if (Receiver->ReceiveMany(Batch, 1) == 1)
			{
				Sizes.push_back(Batch.Sizes[0]);
			}
		}
		// The long datagram reports exactly SlotBytes, and its last 100 bytes are dropped rather
		// than read as another datagram. "next" follows with a size of 4.
		EXPECT_EQ(Sizes, (std::vector<int32_t>{FUdpReceiveBatch::SlotBytes, 4}));
	}

	TEST(FUdpSocketTest, SenderMaySendToTheBroadcastAddress)
	{
		// A broadcast would reach the machine's networks: it goes out only in a network made for it.
		const Testing::FPrivateNetworkRun Run = Testing::RunInPrivateNetwork([]() -> std::string {
			std::string Error;
			// A fixed port, since the broadcast needs a destination known in advance.
			const auto Receiver = FUdpSocket::OpenReceiver(40000, ReceiveBufferBytes, Error);
			const auto Sender = FUdpSocket::OpenSender(Error);
			if (Receiver == nullptr || Sender == nullptr)
			{
				return Error;
			}
			// Without SO_BROADCAST the system refuses with EACCES.
			const uint8_t Datagram[1] = {42};
			if (!Sender->SendTo("255.255.255.255", 40000, Datagram, 1, Error))
			{
				return "the broadcast was refused: " + Error;
			}
			uint8_t Received[4] = {};
			int32_t BytesRead = 0;
			if (!WaitForData(*Receiver) || !Receiver->Recv(Received, sizeof(Received), BytesRead) || BytesRead != 1 || Received[0] != 42)
			{
				return "the broadcast did not arrive";
			}
			// An empty string means success; any other text becomes the failure checked below.
			return {};
		});
		// When bRan is false, the test is skipped with the run's reason instead of failing.
		if (!Run.bRan)
		{
			GTEST_SKIP() << "not sending a broadcast: " << Run.SkipReason;
		}
		EXPECT_EQ(Run.Failure, "");
	}
}

#pragma once

#include "Core/Cluster/ClusterChannel.h"
#include "Core/Cluster/ClusterNode.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvix
{
	class FUdpSocket;
}

namespace Orvix::Host
{
	// Where a headless cluster's primary listens: "127.0.0.1:PORT" (any 127.x.y.z address); the
	// stand-in channel talks on the loopback network only.
	struct FClusterAddress
	{
		std::string Host;
		int32_t Port = 0;
	};
	bool ParseClusterAddress(std::string_view Text, FClusterAddress& OutAddress, std::string& OutError);

	// The headless stand-in for nDisplay's cluster channel, in lock-step as nDisplay's frame barrier
	// is: the primary sends each frame's record to every node and goes on only once each has said it
	// has it; a secondary goes on only once it has the record. Every wait is bounded: a node that does
	// not answer within FrameTimeout leaves the cluster (and may join again); a secondary that hears
	// nothing within it goes on with the last poses, then waits only for the join time until records
	// come again. UDP datagrams on loopback, each sent again until answered. Game thread.
	class FLoopbackClusterChannel final : public IOrvixClusterChannel
	{
	public:
		struct FTimeouts
		{
			std::chrono::milliseconds Join{10000}; // the first record, or the cluster's first nodes
			std::chrono::milliseconds Frame{2000}; // one frame's record or answers
			std::chrono::milliseconds Resend{50};
		};

		~FLoopbackClusterChannel() override;

		// The primary, on Address's port; before its first frame it waits (up to Join) until
		// ExpectedSecondaries nodes have joined.
		static std::unique_ptr<FLoopbackClusterChannel> OpenPrimary(
			const FClusterAddress& Address, int32_t ExpectedSecondaries, FTimeouts Timeouts, std::string& OutError);
		// A secondary named NodeId, joining the primary at Address.
		static std::unique_ptr<FLoopbackClusterChannel> OpenSecondary(
			const FClusterAddress& Address, const std::string& NodeId, FTimeouts Timeouts, std::string& OutError);

		void ShareFrame_GameThread(std::span<const uint8_t> Record) override;
		bool ReceiveFrame_GameThread(std::vector<uint8_t>& OutRecord) override;

		// Primary: the nodes in the cluster now, by id.
		std::vector<std::string> GetNodeIds() const;

	private:
		struct FPeer
		{
			std::string NodeId;
			uint64_t Answered = 0;
		};

		FLoopbackClusterChannel(std::unique_ptr<FUdpSocket> InSocket, FClusterAddress InAddress, FTimeouts InTimeouts);

		// Reads what waits: joins and answers (primary), records (secondary, the newest kept).
		void ReadWaiting();
		void HandleMessage(const uint8_t* Data, int32_t Size);
		void Send(int32_t Port, const std::vector<uint8_t>& Message);
		void SendJoin();
		bool AllAnswered() const;

		std::unique_ptr<FUdpSocket> Socket;
		FClusterAddress Address;
		FTimeouts Timeouts;
		bool bPrimary = false;
		std::string NodeId;

		// Primary.
		int32_t ExpectedSecondaries = 0;
		bool bStarted = false;
		uint64_t FrameNumber = 0;
		std::map<int32_t, FPeer> Peers; // by their port on loopback

		// Secondary.
		int32_t LocalPort = 0;
		uint64_t LastFrame = 0;
		bool bHasPending = false;
		uint64_t PendingFrame = 0;
		std::vector<uint8_t> Pending;
		bool bPrimaryLost = true;
		std::vector<uint8_t> Buffer;
	};
}

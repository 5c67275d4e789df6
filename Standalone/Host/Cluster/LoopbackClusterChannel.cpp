/*
 * Implements a lock-step cluster channel between processes on one machine over UDP loopback, with
 * three message kinds: a secondary's join, the primary's per-frame record and a secondary's
 * answer. The primary's ShareFrame_GameThread first waits for the expected joins. It then numbers
 * each record, resends it to every peer that has not answered until all answer or the frame
 * timeout passes, and drops the late peers. A secondary's ReceiveFrame_GameThread sends joins
 * while it has no primary, keeps the newest record that arrives and answers it. Both sides
 * progress only inside these calls, where ReadWaiting drains the socket and HandleMessage updates
 * Peers or the pending record.
 */
#include "Host/Cluster/LoopbackClusterChannel.h"

#include "Core/Platform/Log.h"
#include "Core/Platform/StringFormat.h"
#include "Core/Platform/UdpSocket.h"
#include "Core/Tracking/TrackingSources.h"
#include "Core/Tracking/WireBytes.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <thread>

namespace Orvix::Host
{
	namespace
	{
		using FSteadyClock = std::chrono::steady_clock;

		// Join: "OVXJ", the node's port (u16), its id's length (u8), its id.
		// Record: "OVXR", the channel's frame number (u64), the record.
		// Answer: "OVXA", the frame number (u64), the node's port (u16).
		constexpr uint8_t JoinMagic[4] = {'O', 'V', 'X', 'J'};
		constexpr uint8_t RecordMagic[4] = {'O', 'V', 'X', 'R'};
		constexpr uint8_t AnswerMagic[4] = {'O', 'V', 'X', 'A'};
		constexpr uint32_t LoopbackNet = 0x7F000000u;
		constexpr uint32_t LoopbackMask = 0xFF000000u;
		// The largest UDP payload over IPv4, 65535 minus the 20-byte IP and 8-byte UDP headers;
		// Buffer has this size so any datagram is read whole.
		constexpr int32_t MaxMessageBytes = 65507;
		constexpr int32_t ReceiveBufferBytes = 1 << 20;
		// A poll of the socket between reads: short next to a frame, long enough not to spin a core.
		constexpr std::chrono::microseconds PollInterval{100};

		bool HasMagic(const uint8_t* Data, int32_t Size, const uint8_t (&Magic)[4])
		{
			return Size >= 4 && std::memcmp(Data, Magic, 4) == 0;
		}

		void Append(std::vector<uint8_t>& Message, const uint8_t (&Magic)[4])
		{
			Message.insert(Message.end(), Magic, Magic + 4);
		}

		// Little-endian: 7000 (0x1B58) is written as 0x58 then 0x1B, and ReadU16 puts it back
		// together the same way.
		void AppendU16(std::vector<uint8_t>& Message, uint16_t Value)
		{
			Message.push_back(uint8_t(Value));
			Message.push_back(uint8_t(Value >> 8));
		}

		void AppendU64(std::vector<uint8_t>& Message, uint64_t Value)
		{
			const size_t At = Message.size();
			Message.resize(At + 8);
			WireBytes::WriteUint64Le(Message.data() + At, Value);
		}

		uint16_t ReadU16(const uint8_t* Data)
		{
			return uint16_t(Data[0] | (Data[1] << 8));
		}

		bool IsLoopback(uint32_t Address)
		{
			return (Address & LoopbackMask) == LoopbackNet;
		}
	}

	bool ParseClusterAddress(std::string_view Text, FClusterAddress& OutAddress, std::string& OutError)
	{
		const size_t Colon = Text.rfind(':');
		int32_t Port = 0;
		const char* PortEnd = Text.data() + Text.size();
		if (Colon == std::string_view::npos || std::from_chars(Text.data() + Colon + 1, PortEnd, Port).ptr != PortEnd || Port < 1 ||
			Port > 65535)
		{
			OutError = "cluster address '" + std::string(Text) + "' is not HOST:PORT with a port from 1 to 65535";
			return false;
		}
		std::vector<FOrvixIpv4Range> Ranges;
		std::string Error;
		const std::string_view Host = Text.substr(0, Colon);
		if (!ParseTrackingSources(Host, Ranges, Error) || Ranges.size() != 1 || Ranges[0].Mask != 0xFFFFFFFFu ||
			!IsLoopback(Ranges[0].Address))
		{
			OutError = "cluster address '" + std::string(Text) + "': the headless cluster runs on loopback only (127.0.0.1:PORT)";
			return false;
		}
		OutAddress.Host = FormatIpv4(Ranges[0].Address);
		OutAddress.Port = Port;
		return true;
	}

	FLoopbackClusterChannel::FLoopbackClusterChannel(std::unique_ptr<FUdpSocket> InSocket, FClusterAddress InAddress, FTimeouts InTimeouts)
		: Socket(std::move(InSocket)), Address(std::move(InAddress)), Timeouts(InTimeouts), Buffer(size_t(MaxMessageBytes))
	{
	}

	FLoopbackClusterChannel::~FLoopbackClusterChannel() = default;

	std::unique_ptr<FLoopbackClusterChannel> FLoopbackClusterChannel::OpenPrimary(
		const FClusterAddress& Address, int32_t ExpectedSecondaries, FTimeouts Timeouts, std::string& OutError)
	{
		std::string Reason;
		std::unique_ptr<FUdpSocket> Socket = FUdpSocket::OpenReceiver(Address.Port, ReceiveBufferBytes, Reason);
		if (!Socket)
		{
			OutError = Printf("cluster primary cannot listen on UDP port %d: %s", Address.Port, Reason.c_str());
			return nullptr;
		}
		std::unique_ptr<FLoopbackClusterChannel> Channel(new FLoopbackClusterChannel(std::move(Socket), Address, Timeouts));
		Channel->bPrimary = true;
		// A negative count is taken as zero, so the first frame then does not wait for joins.
		Channel->ExpectedSecondaries = std::max(0, ExpectedSecondaries);
		return Channel;
	}

	std::unique_ptr<FLoopbackClusterChannel> FLoopbackClusterChannel::OpenSecondary(
		const FClusterAddress& Address, const std::string& NodeId, FTimeouts Timeouts, std::string& OutError)
	{
		if (!IsValidClusterNodeId(NodeId, OutError))
		{
			return nullptr;
		}
		std::string Reason;
		// Port 0 lets the system pick a free port; the port read back goes into every join and
		// answer so the primary can address this node.
		std::unique_ptr<FUdpSocket> Socket = FUdpSocket::OpenReceiver(0, ReceiveBufferBytes, Reason);
		if (!Socket)
		{
			OutError = "cluster node cannot open its UDP socket: " + Reason;
			return nullptr;
		}
		const int32_t LocalPort = Socket->GetLocalPort();
		std::unique_ptr<FLoopbackClusterChannel> Channel(new FLoopbackClusterChannel(std::move(Socket), Address, Timeouts));
		Channel->NodeId = NodeId;
		Channel->LocalPort = LocalPort;
		return Channel;
	}

	// Drains the socket until Recv reports nothing waiting, at most 1000 datagrams per call, so a
	// steady stream cannot hold the game thread here indefinitely.
	void FLoopbackClusterChannel::ReadWaiting()
	{
		// Records are larger than a batch's slots: each is read whole, one at a time.
		for (int32_t Read = 0; Read < 1000; ++Read)
		{
			int32_t Size = 0;
			uint32_t Sender = 0;
			if (!Socket->Recv(Buffer.data(), int32_t(Buffer.size()), Size, Sender))
			{
				return;
			}
			// The socket listens on every address; the cluster is on this machine alone.
			if (IsLoopback(Sender))
			{
				HandleMessage(Buffer.data(), Size);
			}
		}
	}

	void FLoopbackClusterChannel::HandleMessage(const uint8_t* Data, int32_t Size)
	{
		// A join is 4 magic bytes, a 2-byte port, a length byte and that many id bytes; the size
		// must match exactly, so the id "n1" makes a 9-byte message.
		if (bPrimary && HasMagic(Data, Size, JoinMagic) && Size >= 7 && Size == 7 + Data[6])
		{
			const int32_t Port = ReadU16(Data + 4);
			const std::string Id(reinterpret_cast<const char*>(Data + 7), Data[6]);
			std::string Error;
			if (Port == 0 || !IsValidClusterNodeId(Id, Error))
			{
				return;
			}
			// Peers are keyed by port: a repeated join from the same port keeps the existing entry
			// and its Answered count, and logs nothing.
			const auto [Found, bAdded] = Peers.try_emplace(Port, FPeer{Id, 0});
			if (bAdded)
			{
				OrvixLog(LogOrvixLink, ELogVerbosity::Log, "Cluster: node " + Id + " joined");
			}
			return;
		}
		if (bPrimary && HasMagic(Data, Size, AnswerMagic) && Size == 14)
		{
			const auto Found = Peers.find(ReadU16(Data + 12));
			if (Found != Peers.end())
			{
				// max keeps a late, reordered answer for an older frame from lowering the count.
				Found->second.Answered = std::max(Found->second.Answered, WireBytes::ReadUint64Le(Data + 4));
			}
			return;
		}
		if (!bPrimary && HasMagic(Data, Size, RecordMagic) && Size >= 12)
		{
			const uint64_t Frame = WireBytes::ReadUint64Le(Data + 4);
			// The newest record wins; one seen already is answered again, since its answer may be lost.
			if (Frame == LastFrame)
			{
				std::vector<uint8_t> Answer;
				Append(Answer, AnswerMagic);
				AppendU64(Answer, Frame);
				AppendU16(Answer, uint16_t(LocalPort));
				Send(Address.Port, Answer);
				return;
			}
			// With nothing pending any record is kept; otherwise only a higher frame number
			// replaces the pending one.
			if (!bHasPending || Frame > PendingFrame)
			{
				bHasPending = true;
				PendingFrame = Frame;
				Pending.assign(Data + 12, Data + Size);
			}
		}
	}

	void FLoopbackClusterChannel::Send(int32_t Port, const std::vector<uint8_t>& Message)
	{
		std::string Error;
		Socket->SendTo(Address.Host, Port, Message.data(), int32_t(Message.size()), Error);
	}

	void FLoopbackClusterChannel::SendJoin()
	{
		std::vector<uint8_t> Join;
		Append(Join, JoinMagic);
		AppendU16(Join, uint16_t(LocalPort));
		Join.push_back(uint8_t(NodeId.size()));
		Join.insert(Join.end(), NodeId.begin(), NodeId.end());
		Send(Address.Port, Join);
	}

	bool FLoopbackClusterChannel::AllAnswered() const
	{
		// With no peers this is true at once, so a primary alone never waits for answers.
		return std::all_of(Peers.begin(), Peers.end(), [this](const auto& Peer) { return Peer.second.Answered >= FrameNumber; });
	}

	void FLoopbackClusterChannel::ShareFrame_GameThread(std::span<const uint8_t> Record)
	{
		ReadWaiting();
		if (!bStarted)
		{
			// The cluster starts with its nodes, as nDisplay waits for every node before the first frame.
			const FSteadyClock::time_point Until = FSteadyClock::now() + Timeouts.Join;
			while (int32_t(Peers.size()) < ExpectedSecondaries && FSteadyClock::now() < Until)
			{
				std::this_thread::sleep_for(PollInterval);
				ReadWaiting();
			}
			if (int32_t(Peers.size()) < ExpectedSecondaries)
			{
				OrvixLog(LogOrvixLink, ELogVerbosity::Warning,
					Printf(
						"Cluster: %d of %d nodes joined in time; starting without the others", int32_t(Peers.size()), ExpectedSecondaries));
			}
			bStarted = true;
		}

		std::vector<uint8_t> Message;
		Message.reserve(12 + Record.size());
		Append(Message, RecordMagic);
		// The first record is frame 1, so 0 stays free to mean nothing answered in FPeer and no
		// record yet in LastFrame.
		AppendU64(Message, ++FrameNumber);
		Message.insert(Message.end(), Record.begin(), Record.end());

		const FSteadyClock::time_point Until = FSteadyClock::now() + Timeouts.Frame;
		// Starting at now makes the first pass send at once; later passes resend, every Resend
		// interval, only to peers still behind.
		FSteadyClock::time_point NextSend = FSteadyClock::now();
		while (true)
		{
			if (FSteadyClock::now() >= NextSend)
			{
				for (const auto& [Port, Peer] : Peers)
				{
					if (Peer.Answered < FrameNumber)
					{
						Send(Port, Message);
					}
				}
				NextSend = FSteadyClock::now() + Timeouts.Resend;
			}
			ReadWaiting();
			if (AllAnswered() || FSteadyClock::now() >= Until)
			{
				break;
			}
			std::this_thread::sleep_for(PollInterval);
		}
		for (auto Peer = Peers.begin(); Peer != Peers.end();)
		{
			if (Peer->second.Answered >= FrameNumber)
			{
				++Peer;
				continue;
			}
			// A node that holds the cluster back longer than the bound leaves it; it joins again by asking.
			OrvixLog(LogOrvixLink, ELogVerbosity::Warning,
				Printf("Cluster: node %s did not answer frame %llu within %lld ms; it leaves the cluster", Peer->second.NodeId.c_str(),
					static_cast<unsigned long long>(FrameNumber), static_cast<long long>(Timeouts.Frame.count())));
			// erase returns the following entry, so the loop continues without advancing.
			Peer = Peers.erase(Peer);
		}
	}

	bool FLoopbackClusterChannel::ReceiveFrame_GameThread(std::vector<uint8_t>& OutRecord)
	{
		// Before the first record, and after the primary went quiet, the node asks to join until it is
		// answered: a primary that starts later, or again, takes it in.
		const std::chrono::milliseconds Bound = LastFrame == 0 ? Timeouts.Join
			: bPrimaryLost									   ? std::chrono::milliseconds(0)
															   : Timeouts.Frame;
		// With no record yet the wait is the join time. After a lost primary it is zero: one pass
		// that sends a join if one is due and reads once. Otherwise it is one frame's timeout.
		const FSteadyClock::time_point Until = FSteadyClock::now() + Bound;
		FSteadyClock::time_point NextJoin = FSteadyClock::now();
		while (true)
		{
			if (bPrimaryLost && FSteadyClock::now() >= NextJoin)
			{
				SendJoin();
				NextJoin = FSteadyClock::now() + Timeouts.Resend;
			}
			ReadWaiting();
			if (bHasPending || FSteadyClock::now() >= Until)
			{
				break;
			}
			std::this_thread::sleep_for(PollInterval);
		}
		if (!bHasPending)
		{
			// A timeout marks the primary lost, so the next call sends joins and returns without
			// waiting.
			bPrimaryLost = true;
			return false;
		}
		bHasPending = false;
		bPrimaryLost = false;
		LastFrame = PendingFrame;
		// A moved-from vector is valid but unspecified; clear leaves Pending empty for the next
		// record.
		OutRecord = std::move(Pending);
		Pending.clear();
		std::vector<uint8_t> Answer;
		Append(Answer, AnswerMagic);
		AppendU64(Answer, LastFrame);
		AppendU16(Answer, uint16_t(LocalPort));
		// The answer lets the primary stop resending this frame to this node.
		Send(Address.Port, Answer);
		return true;
	}

	std::vector<std::string> FLoopbackClusterChannel::GetNodeIds() const
	{
		std::vector<std::string> Ids;
		for (const auto& [Port, Peer] : Peers)
		{
			Ids.push_back(Peer.NodeId);
		}
		return Ids;
	}
}

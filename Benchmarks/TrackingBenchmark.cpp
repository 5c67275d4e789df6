// Decode cost per datagram for the three kinds, and draining waiting datagrams through the
// receiver's Poll against a bare recv loop over the same datagrams (the physical floor).
#include "Core/Platform/ManualTime.h"
#include "Core/Platform/UdpSocket.h"
#include "Core/Tracking/OrvixLinkReceiver.h"
#include "Host/Tracking/CameraShot.h"
#include "Host/Tracking/TrackingDatagrams.h"

#include <benchmark/benchmark.h>

#include <array>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cstring>
#include <memory>
#include <string>

namespace
{
	using namespace Orvix;

	// Enough to measure, few enough that Linux holds them all in the receiver's 256 KiB buffer.
	constexpr int32_t WaitingDatagrams = 500;

	std::array<uint8_t, 64> CameraDatagram()
	{
		Host::FCameraShot Shot;
		Shot.Rotation = FRotator(-12.0, 33.0, 4.0);
		return Host::EncodeOrvixCamera(Host::MakeCameraDatagram(Shot));
	}

	void BM_DecodeOrvix(benchmark::State& State)
	{
		const std::array<uint8_t, 64> Bytes = CameraDatagram();
		FOrvixCameraPose Pose;
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(FOrvixLinkReceiver::DecodeOrvix(Bytes.data(), 64, Pose));
			benchmark::ClobberMemory();
		}
		State.SetItemsProcessed(State.iterations());
	}
	BENCHMARK(BM_DecodeOrvix);

	void BM_DecodeFreeD(benchmark::State& State)
	{
		Host::FCameraShot Shot;
		Shot.Rotation = FRotator(-12.0, 33.0, 4.0);
		const std::array<uint8_t, 29> Bytes = Host::EncodeFreeD(Host::MakeFreeDMessage(Shot));
		FOrvixCameraPose Pose;
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(FOrvixLinkReceiver::DecodeFreeD(Bytes.data(), 29, Pose));
			benchmark::ClobberMemory();
		}
		State.SetItemsProcessed(State.iterations());
	}
	BENCHMARK(BM_DecodeFreeD);

	void BM_DecodeTalent(benchmark::State& State)
	{
		const std::array<uint8_t, 64> Bytes = Host::EncodeOrvixTalent({});
		FOrvixTalentPose Pose;
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(FOrvixLinkReceiver::DecodeTalent(Bytes.data(), 64, Pose));
			benchmark::ClobberMemory();
		}
		State.SetItemsProcessed(State.iterations());
	}
	BENCHMARK(BM_DecodeTalent);

	// The floor of any decoder: touching the 64 bytes once.
	void BM_Memcpy64(benchmark::State& State)
	{
		const std::array<uint8_t, 64> Bytes = CameraDatagram();
		std::array<uint8_t, 64> Copy{};
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Bytes.data());
			std::memcpy(Copy.data(), Bytes.data(), 64);
			benchmark::ClobberMemory();
		}
		State.SetItemsProcessed(State.iterations());
	}
	BENCHMARK(BM_Memcpy64);

	// A refused sender's datagram with a sender list of Range(0) entries, none of them the sender:
	// the cost must not grow with the list (compare 10 with 10,000, and with BM_Memcpy64).
	void BM_RefuseSender(benchmark::State& State)
	{
		FOrvixTrackingOptions Options;
		for (int64_t Index = 0; Index < State.range(0); ++Index)
		{
			Options.Sources.push_back({0x0A000000u + uint32_t(Index) * 4u, 0xFFFFFFFFu});
		}
		FManualClock Clock;
		FOrvixLinkReceiver Receiver;
		Receiver.SetOptions(Options);
		const std::array<uint8_t, 64> Bytes = CameraDatagram();
		for (auto _ : State)
		{
			Receiver.HandleDatagram(Bytes.data(), 64, 0x7F000001u);
			benchmark::ClobberMemory();
		}
		State.SetItemsProcessed(State.iterations());
	}
	BENCHMARK(BM_RefuseSender)->Arg(10)->Arg(10000);

	void SendWaiting(FUdpSocket& Sender, int32_t Port, const std::array<uint8_t, 64>& Bytes)
	{
		std::string Error;
		for (int32_t Index = 0; Index < WaitingDatagrams; ++Index)
		{
			Sender.SendTo("127.0.0.1", Port, Bytes.data(), 64, Error);
		}
	}

	// Ours: the receiver's Poll reads the waiting datagrams (in batches), decodes and stores each.
	void TrackingDrainOurs(benchmark::State& State)
	{
		FManualClock Clock;
		FManualFrameCounter Frames;
		std::string Error;
		const std::unique_ptr<FUdpSocket> Sender = FUdpSocket::OpenSender(Error);
		int32_t Port = 0;
		{
			const std::unique_ptr<FUdpSocket> Probe = FUdpSocket::OpenReceiver(0, 4096, Error);
			Port = Probe ? Probe->GetLocalPort() : 0;
		}
		FOrvixLinkReceiver Receiver;
		Receiver.Poll(Port);
		if (!Sender || !Receiver.GetError().empty())
		{
			State.SkipWithError("no loopback socket");
			return;
		}
		const std::array<uint8_t, 64> Bytes = CameraDatagram();
		for (auto _ : State)
		{
			State.PauseTiming();
			SendWaiting(*Sender, Port, Bytes);
			const int64_t Before = Receiver.GetPacketCount();
			Frames.Advance();
			State.ResumeTiming();
			Receiver.Poll(Port);
			State.PauseTiming();
			if (Receiver.GetPacketCount() - Before != WaitingDatagrams)
			{
				State.SkipWithError("datagrams were lost before the poll");
				return;
			}
			State.ResumeTiming();
		}
		State.SetItemsProcessed(State.iterations() * WaitingDatagrams);
	}
	BENCHMARK(TrackingDrainOurs)->Name("tracking_drain:ours")->UseRealTime();

	// The floor: one plain recv system call per datagram on a plain socket, nothing else.
	void TrackingDrainFloor(benchmark::State& State)
	{
		std::string Error;
		const std::unique_ptr<FUdpSocket> Sender = FUdpSocket::OpenSender(Error);
		const int Fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
		sockaddr_in Address{};
		Address.sin_family = AF_INET;
		Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		socklen_t AddressSize = sizeof(Address);
		const int BufferBytes = FOrvixLinkReceiver::DefaultReceiveBufferBytes;
		if (!Sender || Fd < 0 || ::setsockopt(Fd, SOL_SOCKET, SO_RCVBUF, &BufferBytes, sizeof(BufferBytes)) != 0 ||
			::bind(Fd, reinterpret_cast<const sockaddr*>(&Address), sizeof(Address)) != 0 ||
			::getsockname(Fd, reinterpret_cast<sockaddr*>(&Address), &AddressSize) != 0)
		{
			State.SkipWithError("no loopback socket");
			return;
		}
		const std::array<uint8_t, 64> Bytes = CameraDatagram();
		uint8_t Buffer[FUdpReceiveBatch::SlotBytes];
		for (auto _ : State)
		{
			State.PauseTiming();
			SendWaiting(*Sender, ntohs(Address.sin_port), Bytes);
			State.ResumeTiming();
			int32_t Read = 0;
			while (::recv(Fd, Buffer, sizeof(Buffer), MSG_DONTWAIT) > 0)
			{
				++Read;
			}
			benchmark::DoNotOptimize(Buffer);
			State.PauseTiming();
			if (Read != WaitingDatagrams)
			{
				State.SkipWithError("datagrams were lost before the loop");
				return;
			}
			State.ResumeTiming();
		}
		::close(Fd);
		State.SetItemsProcessed(State.iterations() * WaitingDatagrams);
	}
	BENCHMARK(TrackingDrainFloor)->Name("tracking_drain:floor")->UseRealTime();

	// The pose history under a flood of 100,000 datagrams a second over 64 camera numbers, with the
	// longest delay: its bytes after one simulated second and after ten must be the same (flat).
	void TrackingHistoryMemoryUnderFlood(benchmark::State& State)
	{
		FManualClock Clock(0.0);
		const std::array<uint8_t, 64> Bytes = CameraDatagram();
		for (auto _ : State)
		{
			FOrvixLinkReceiver Receiver;
			FOrvixTrackingOptions Options;
			Options.DelaySeconds = 0.5;
			Receiver.SetOptions(Options);
			std::array<uint8_t, 64> Datagram = Bytes;
			size_t AfterOneSecond = 0;
			for (int64_t Index = 0; Index < 1000000; ++Index)
			{
				Clock.Set(double(Index) / 100000.0);
				Datagram[5] = uint8_t(1 + Index % 64);
				Receiver.HandleDatagram(Datagram.data(), 64, 0x7F000001u);
				if (Index == 99999)
				{
					AfterOneSecond = Receiver.GetHistoryBytes();
				}
			}
			State.counters["history_bytes_after_1s"] = double(AfterOneSecond);
			State.counters["history_bytes_after_10s"] = double(Receiver.GetHistoryBytes());
		}
		State.SetItemsProcessed(State.iterations() * 1000000);
	}
	BENCHMARK(TrackingHistoryMemoryUnderFlood)->Name("tracking_history_memory_flood")->Unit(benchmark::kMillisecond)->Iterations(1);
}

BENCHMARK_MAIN();

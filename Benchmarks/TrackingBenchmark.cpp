// Decode cost per datagram for the three kinds, and draining waiting datagrams through the
// receiver's Poll against a bare recv loop over the same datagrams (the physical floor).
#include "Core/Platform/ManualTime.h"
#include "Core/Platform/UdpSocket.h"
#include "Core/Tracking/OrvixLinkReceiver.h"
#include "Host/Tracking/CameraShot.h"
#include "Host/Tracking/TrackingDatagrams.h"

#include <benchmark/benchmark.h>

#include <array>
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

	void SendWaiting(FUdpSocket& Sender, int32_t Port, const std::array<uint8_t, 64>& Bytes)
	{
		std::string Error;
		for (int32_t Index = 0; Index < WaitingDatagrams; ++Index)
		{
			Sender.SendTo("127.0.0.1", Port, Bytes.data(), 64, Error);
		}
	}

	void BM_DrainThroughPoll(benchmark::State& State)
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
	BENCHMARK(BM_DrainThroughPoll)->UseRealTime();

	void BM_DrainBareRecvLoop(benchmark::State& State)
	{
		std::string Error;
		const std::unique_ptr<FUdpSocket> Sender = FUdpSocket::OpenSender(Error);
		const std::unique_ptr<FUdpSocket> Receiver = FUdpSocket::OpenReceiver(0, FOrvixLinkReceiver::DefaultReceiveBufferBytes, Error);
		if (!Sender || !Receiver)
		{
			State.SkipWithError("no loopback socket");
			return;
		}
		const std::array<uint8_t, 64> Bytes = CameraDatagram();
		uint8_t Buffer[FUdpReceiveBatch::SlotBytes];
		for (auto _ : State)
		{
			State.PauseTiming();
			SendWaiting(*Sender, Receiver->GetLocalPort(), Bytes);
			State.ResumeTiming();
			int32_t Read = 0;
			int32_t Size = 0;
			while (Receiver->Recv(Buffer, sizeof(Buffer), Size) && Size > 0)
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
		State.SetItemsProcessed(State.iterations() * WaitingDatagrams);
	}
	BENCHMARK(BM_DrainBareRecvLoop)->UseRealTime();
}

BENCHMARK_MAIN();

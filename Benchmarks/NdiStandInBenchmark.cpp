// 1920x1080 BGRA frames from a sender process to this one through the stand-in NDI runtime,
// against the floor: the same bytes over a bare loopback TCP connection between the same two
// processes. The other process sends as fast as it can; each iteration here takes one frame.
#include "Support/NdiStandInApi.h"

#include "Core/Ndi/NdiRuntimeSearch.h"
#include "Host/ChildProcess.h"
#include "NdiStandIn/LoopbackSocket.h"
#include "NdiStandIn/StandInSystem.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
	constexpr int Width = 1920;
	constexpr int Height = 1080;
	// Held as int64_t, so State.iterations() * FrameBytes in SetBytesProcessed is done in 64 bits;
	// one frame is 1920 * 1080 * 4 = 8,294,400 bytes.
	constexpr int64_t FrameBytes = int64_t{Width} * Height * 4;

	// Each benchmark overwrites its figure at the end of every call. Skipped runs return first and
	// leave it at 0, which suppresses main's summary line.
	double StandInBytesPerSecond = 0.0;
	double TcpBytesPerSecond = 0.0;

	double BytesPerSecond(const benchmark::State& State, double Seconds)
	{
		// Wall-clock bytes a second over the timed loop: 600 frames in 2 s give 600 * 8,294,400 /
		// 2, about 2.49e9. A zero duration yields 0 rather than a division by zero.
		return Seconds > 0.0 ? static_cast<double>(State.iterations()) * static_cast<double>(FrameBytes) / Seconds : 0.0;
	}

	void StandInFrames(benchmark::State& State)
	{
		Orvix::Testing::FNdiStandInApi Api;
		std::string Folder;
		std::string Error;
		if (!Orvix::Testing::StartStandIn(Api, ORVIX_BENCH_NDI_STANDIN_DIR, Folder, Error))
		{
			State.SkipWithError(Error.c_str());
			return;
		}
		Orvix::Host::FChildProcess Sender;
		// The sender's start result is not checked here; a sender that fails to start surfaces
		// below as "no frame from the sender process".
		Sender.Start(ORVIX_BENCH_NDI_PEER,
			{"send", "Bench", std::to_string(Width), std::to_string(Height), std::to_string(Width * 4),
				std::to_string(Orvix::Ndi::FourCCBgra), "0", "600"},
			Error);
		// The receiver is created from this full name, built from the host name, not from the
		// finder's list. The finder only waits until some source is listed.
		const std::string FullName = Orvix::NdiStandIn::HostName() + " (Bench)";
		NDIlib_recv_create_v3_t Settings{};
		Settings.source_to_connect_to.p_ndi_name = FullName.c_str();
		Settings.color_format = Orvix::Ndi::ColorFormatBgrxBgra;
		NDIlib_recv_instance_t Receiver = nullptr;
		NDIlib_video_frame_v2_t Video{};
		// At most 100 rounds of a 100 ms wait, each with a fresh finder, about 10 s in all.
		for (int Attempt = 0; Attempt < 100 && !Receiver; ++Attempt)
		{
			NDIlib_find_instance_t Finder = Api.FindCreate(nullptr);
			Api.FindWait(Finder, 100);
			uint32_t Count = 0;
			if (Api.FindGetSources(Finder, &Count) && Count > 0)
			{
				Receiver = Api.RecvCreate(&Settings);
			}
			Api.FindDestroy(Finder);
		}
		// A connection begins with a status change, as the real runtime's does.
		NDIlib_frame_type_e First = Orvix::Ndi::FrameTypeNone;
		if (Receiver)
		{
			First = Api.RecvCapture(Receiver, &Video, nullptr, nullptr, 5000);
			if (First == Orvix::Ndi::FrameTypeStatusChange)
			{
				First = Api.RecvCapture(Receiver, &Video, nullptr, nullptr, 5000);
			}
		}
		// Covers both a receiver that was never created (First stays None) and a capture that gave
		// no video.
		if (First != Orvix::Ndi::FrameTypeVideo)
		{
			State.SkipWithError("no frame from the sender process");
			return;
		}
		// The first frame is freed before Start is taken, so connection setup stays out of the
		// measured rate.
		Api.RecvFreeVideo(Receiver, &Video);
		const auto Start = std::chrono::steady_clock::now();
		for (auto _ : State)
		{
			if (Api.RecvCapture(Receiver, &Video, nullptr, nullptr, 2000) != Orvix::Ndi::FrameTypeVideo)
			{
				State.SkipWithError("the sender stopped");
				break;
			}
			// Reads the last byte so the capture's data is used; this reaches FrameBytes - 1 into
			// whatever buffer the runtime returned.
			benchmark::DoNotOptimize(Video.p_data[FrameBytes - 1]);
			Api.RecvFreeVideo(Receiver, &Video);
		}
		StandInBytesPerSecond = BytesPerSecond(State, std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
		State.SetBytesProcessed(State.iterations() * FrameBytes);
		State.SetItemsProcessed(State.iterations());
		Api.RecvDestroy(Receiver);
		Sender.Kill();
		std::error_code Ignored;
		std::filesystem::remove_all(Folder, Ignored);
	}

	void LoopbackTcpCopy(benchmark::State& State)
	{
		uint16_t Port = 0;
		std::string Error;
		Orvix::NdiStandIn::FLoopbackSocket Listener = Orvix::NdiStandIn::FLoopbackSocket::Listen(Port, Error);
		Orvix::Host::FChildProcess Sender;
		Sender.Start(ORVIX_BENCH_NDI_PEER, {"tcp-send", std::to_string(Port), std::to_string(FrameBytes), "600"}, Error);
		// The listener exists before the sender starts, so its connection is waiting when Accept
		// runs with its 5000 timeout.
		Orvix::NdiStandIn::FLoopbackSocket Connection = Listener.Accept(5000);
		if (!Connection.IsOpen())
		{
			State.SkipWithError("the sender process did not connect");
			return;
		}
		std::vector<uint8_t> Frame(static_cast<size_t>(FrameBytes));
		const auto Start = std::chrono::steady_clock::now();
		for (auto _ : State)
		{
			// Each iteration takes exactly one frame's worth of bytes from the stream, giving up
			// after 2000 without data.
			if (Connection.ReceiveAll(Frame.data(), Frame.size(), 2000) != Orvix::NdiStandIn::ESocketResult::Done)
			{
				State.SkipWithError("the sender stopped");
				break;
			}
			benchmark::DoNotOptimize(Frame.back());
		}
		TcpBytesPerSecond = BytesPerSecond(State, std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
		State.SetBytesProcessed(State.iterations() * FrameBytes);
		State.SetItemsProcessed(State.iterations());
		Sender.Kill();
	}
}

// Wall-clock time, because this process mostly waits on another one and its own CPU time would
// understate the transfer.
BENCHMARK(StandInFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(LoopbackTcpCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

int main(int ArgC, char** ArgV)
{
	benchmark::Initialize(&ArgC, ArgV);
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	if (StandInBytesPerSecond > 0.0 && TcpBytesPerSecond > 0.0)
	{
		std::printf(
			"1920x1080 BGRA between two processes: stand-in %.1f frames/s (%.0f MB/s), bare loopback TCP %.1f frames/s (%.0f MB/s), "
			"ratio %.2f\n",
			StandInBytesPerSecond / static_cast<double>(FrameBytes), StandInBytesPerSecond / 1e6,
			TcpBytesPerSecond / static_cast<double>(FrameBytes), TcpBytesPerSecond / 1e6, StandInBytesPerSecond / TcpBytesPerSecond);
	}
	return 0;
}

// The talent receiver's hot paths against their floor, memcpy of the same bytes:
//   talent_repack_1080p: repacking a padded 1920x1080 BGRX frame (row copy and alpha fix in one
//     pass) against one memcpy of the packed frame;
//   talent_fetch_2160p: the game thread's Fetch of a 3840x2160 frame while frames arrive at 60 Hz
//     (a hand-over, no copy) against a memcpy of the frame;
// then how long the game thread can wait on the receiver's lock while frames arrive, and the
// latency from a send in another process to the frame being ready for Fetch, through the
// stand-in runtime, against the stand-in's own capture of the same frames.

#include "Core/Capture/NdiSourceName.h"
#include "Core/Ndi/NdiVideoFrameRepack.h"
#include "Core/Ndi/OrvixNdiInput.h"
#include "Core/Ndi/NdiRuntimeSearch.h"
#include "Core/Platform/Clock.h"
#include "Core/Platform/ProcessEnvironment.h"
#include "Host/ChildProcess.h"
#include "Support/FakeNdiRuntime.h"
#include "Support/NdiStandInApi.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
	using namespace Orvix;

	constexpr int RowPadding = 256;

	void SetBytes(benchmark::State& State, size_t BytesPerIteration)
	{
		State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(BytesPerIteration));
	}

	constexpr int RepackWidth = 1920;
	constexpr int RepackHeight = 1080;
	constexpr size_t Bytes4K = size_t{3840} * 2160 * 4;

	void RepackOurs(benchmark::State& State)
	{
		const int Stride = RepackWidth * 4 + RowPadding;
		std::vector<uint8_t> Source(static_cast<size_t>(Stride) * RepackHeight, 7);
		NDIlib_video_frame_v2_t Frame{};
		Frame.xres = RepackWidth;
		Frame.yres = RepackHeight;
		Frame.FourCC = Ndi::FourCCBgrx;
		Frame.p_data = Source.data();
		Frame.line_stride_in_bytes = Stride;
		std::vector<uint8_t> Work;
		RepackNdiVideoFrame(Frame, Work);
		for (auto _ : State)
		{
			RepackNdiVideoFrame(Frame, Work);
			benchmark::DoNotOptimize(Work.data());
			benchmark::ClobberMemory();
		}
		SetBytes(State, static_cast<size_t>(RepackWidth) * RepackHeight * 4);
	}

	// The floor: one block copy of the packed bytes.
	void RepackFloor(benchmark::State& State)
	{
		const size_t Bytes = static_cast<size_t>(RepackWidth) * RepackHeight * 4;
		std::vector<uint8_t> Source(Bytes, 7);
		std::vector<uint8_t> Target(Bytes, 0);
		for (auto _ : State)
		{
			std::memcpy(Target.data(), Source.data(), Bytes);
			benchmark::DoNotOptimize(Target.data());
			benchmark::ClobberMemory();
		}
		SetBytes(State, Bytes);
	}

	// Times only successful fetches, as a game thread makes them while 4K frames arrive at 60 Hz;
	// the frame fetched is held until the next, as a card's upload holds it.
	void FetchOurs(benchmark::State& State)
	{
		Test::FFakeNdiRuntime Fake;
		Fake.SetSources({"BENCH (Orvix Talent 1)"});
		Fake.StartStreaming(3840, 2160, 1.0 / 60.0);
		FOrvixNdiInput Input("(Orvix Talent 1)", Fake.Runtime());
		FOrvixFrameBytes Fetched;
		int32_t Width = 0;
		int32_t Height = 0;
		for (auto _ : State)
		{
			for (;;)
			{
				const auto Start = std::chrono::steady_clock::now();
				const bool bFetched = Input.Fetch(Fetched, Width, Height);
				const auto End = std::chrono::steady_clock::now();
				if (bFetched)
				{
					State.SetIterationTime(std::chrono::duration<double>(End - Start).count());
					break;
				}
				std::this_thread::sleep_for(std::chrono::microseconds(200));
			}
			benchmark::DoNotOptimize(Fetched->data());
		}
		SetBytes(State, Bytes4K);
	}

	// The floor: a memcpy of the frame from memory as cold as a slot the receiver just filled.
	void FetchFloor(benchmark::State& State)
	{
		std::vector<uint8_t> Sources[2] = {std::vector<uint8_t>(Bytes4K, 1), std::vector<uint8_t>(Bytes4K, 2)};
		std::vector<uint8_t> Target(Bytes4K, 3);
		size_t Turn = 0;
		for (auto _ : State)
		{
			std::memcpy(Target.data(), Sources[Turn ^= 1].data(), Bytes4K);
			benchmark::DoNotOptimize(Target.data());
			benchmark::ClobberMemory();
		}
		SetBytes(State, Bytes4K);
	}

	// The game thread asks for the frame age (lock, subtraction, unlock) in a tight loop while
	// 4K frames arrive at 60 Hz; the longest of those calls is the worst lock wait. Its floor is
	// the same loop reading the clock without the lock: the pauses the machine itself causes.
	template <bool bThroughTheLock>
	void LongestCallWhileFramesArrive(benchmark::State& State)
	{
		Test::FFakeNdiRuntime Fake;
		Fake.SetSources({"BENCH (Orvix Talent 1)"});
		Fake.StartStreaming(3840, 2160, 1.0 / 60.0);
		FOrvixNdiInput Input("(Orvix Talent 1)", Fake.Runtime());
		Fake.WaitFor([](const Test::FFakeNdiRuntime::FCounts& Counts) { return Counts.VideoFramesFreed >= 2; });
		double Longest = 0.0;
		const int FramesBefore = Fake.Counts().VideoFramesFreed;
		for (auto _ : State)
		{
			const auto Start = std::chrono::steady_clock::now();
			if constexpr (bThroughTheLock)
			{
				benchmark::DoNotOptimize(Input.SecondsSinceFrame());
			}
			else
			{
				benchmark::DoNotOptimize(FClock::Seconds());
			}
			Longest = (std::max)(Longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
		}
		State.counters["longest_us"] = Longest * 1e6;
		State.counters["frames_published"] = Fake.Counts().VideoFramesFreed - FramesBefore;
	}

	void BM_LongestLockWaitAt60Hz(benchmark::State& State)
	{
		LongestCallWhileFramesArrive<true>(State);
	}

	void BM_LongestPauseWithoutLockAt60Hz(benchmark::State& State)
	{
		LongestCallWhileFramesArrive<false>(State);
	}

	// Latency: a copy of this program sends 1920x1080 BGRA at 60 Hz with its send time (steady
	// clock nanoseconds, the same clock in every process) in the first eight bytes.
	constexpr const char* LatencySourceName = "Orvix Latency";
	constexpr const char* LatencySuffix = "(Orvix Latency)";
	constexpr int LatencyWidth = 1920;
	constexpr int LatencyHeight = 1080;
	const char* ProgramPath = nullptr;

	int64_t SteadyNanoseconds()
	{
		return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
	}

	int RunStampedSender(double Seconds)
	{
		Testing::FNdiStandInApi Api;
		std::string Error;
		if (!Api.Load(FindNdiRuntimeLibrary(), Error) || !Api.Initialize || !Api.Initialize() || !Api.SendCreate)
		{
			return 3;
		}
		const NDIlib_send_create_t Settings{LatencySourceName, nullptr, false, false};
		NDIlib_send_instance_t Sender = Api.SendCreate(&Settings);
		if (!Sender)
		{
			return 3;
		}
		std::vector<uint8_t> Pixels(size_t{LatencyWidth} * LatencyHeight * 4, 128);
		const auto Start = std::chrono::steady_clock::now();
		for (int Frame = 0; std::chrono::steady_clock::now() - Start < std::chrono::duration<double>(Seconds); ++Frame)
		{
			const int64_t Stamp = SteadyNanoseconds();
			std::memcpy(Pixels.data(), &Stamp, sizeof(Stamp));
			const NDIlib_video_frame_v2_t Video =
				Testing::MakeVideoFrame(LatencyWidth, LatencyHeight, Ndi::FourCCBgra, LatencyWidth * 4, Pixels.data(), Frame);
			Api.SendVideo(Sender, &Video);
			std::this_thread::sleep_until(Start + std::chrono::microseconds(16667) * (Frame + 1));
		}
		Api.SendDestroy(Sender);
		return 0;
	}

	// Points this process and the sender at the stand-in, in an announcement folder of their own.
	bool StartStampedSender(Host::FChildProcess& Sender, benchmark::State& State)
	{
		SetProcessEnvironment("NDI_RUNTIME_DIR_V6", ORVIX_BENCH_NDI_STANDIN_DIR);
		Testing::UseFreshAnnouncementFolder();
		std::string Error;
		if (!Sender.Start(ProgramPath, {"--stamped-sender", "30"}, Error))
		{
			State.SkipWithError(("no sender: " + Error).c_str());
			return false;
		}
		return true;
	}

	int64_t StampOf(const uint8_t* Pixels)
	{
		int64_t Stamp = 0;
		std::memcpy(&Stamp, Pixels, sizeof(Stamp));
		return Stamp;
	}

	void ReportLatency(benchmark::State& State, const std::vector<double>& Latencies)
	{
		std::vector<double> Sorted = Latencies;
		std::sort(Sorted.begin(), Sorted.end());
		if (!Sorted.empty())
		{
			State.counters["median_us"] = Sorted[Sorted.size() / 2] * 1e6;
			State.counters["p99_us"] = Sorted[Sorted.size() * 99 / 100] * 1e6;
			State.counters["max_us"] = Sorted.back() * 1e6;
		}
	}

	// Send to ready-for-Fetch: the game thread polls as fast as it can.
	void BM_EndToEndLatencyThroughReceiver(benchmark::State& State)
	{
		Host::FChildProcess Sender;
		if (!StartStampedSender(Sender, State))
		{
			return;
		}
		FOrvixNdiInput Input(LatencySuffix);
		FOrvixFrameBytes Pixels;
		int32_t Width = 0;
		int32_t Height = 0;
		const auto Give = std::chrono::steady_clock::now() + std::chrono::seconds(15);
		while (!Input.Fetch(Pixels, Width, Height))
		{
			if (std::chrono::steady_clock::now() > Give)
			{
				State.SkipWithError(("no frame: " + Input.GetStatus()).c_str());
				return;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		std::vector<double> Latencies;
		for (auto _ : State)
		{
			while (!Input.Fetch(Pixels, Width, Height))
			{
				std::this_thread::yield();
			}
			const double Latency = static_cast<double>(SteadyNanoseconds() - StampOf(Pixels->data())) * 1e-9;
			State.SetIterationTime(Latency);
			Latencies.push_back(Latency);
		}
		ReportLatency(State, Latencies);
	}

	// The floor: the stand-in's own capture of the same frames, without the receiver's thread,
	// repacking, publish or polling.
	void BM_EndToEndLatencyRawCapture(benchmark::State& State)
	{
		Host::FChildProcess Sender;
		if (!StartStampedSender(Sender, State))
		{
			return;
		}
		Testing::FNdiStandInApi Api;
		std::string Error;
		if (!Api.Load(FindNdiRuntimeLibrary(), Error) || !Api.Initialize())
		{
			State.SkipWithError(Error.c_str());
			return;
		}
		NDIlib_find_instance_t Finder = Api.FindCreate(nullptr);
		std::string FullName;
		for (int Attempt = 0; Attempt < 150 && FullName.empty(); ++Attempt)
		{
			Api.FindWait(Finder, 100);
			uint32_t Count = 0;
			const NDIlib_source_t* Sources = Api.FindGetSources(Finder, &Count);
			for (uint32_t Index = 0; Sources && Index < Count; ++Index)
			{
				if (Sources[Index].p_ndi_name && NdiSourceNameEndsWith(Sources[Index].p_ndi_name, LatencySuffix))
				{
					FullName = Sources[Index].p_ndi_name;
				}
			}
		}
		NDIlib_recv_create_v3_t Settings{};
		Settings.source_to_connect_to.p_ndi_name = FullName.c_str();
		Settings.color_format = Ndi::ColorFormatBgrxBgra;
		Settings.bandwidth = Ndi::BandwidthHighest;
		Settings.p_ndi_recv_name = "Orvix Link";
		NDIlib_recv_instance_t Receiver = FullName.empty() ? nullptr : Api.RecvCreate(&Settings);
		if (!Receiver)
		{
			State.SkipWithError("no source");
			Api.FindDestroy(Finder);
			return;
		}
		// The first frame may have waited in the stand-in's slot since the connection.
		bool bWarm = false;
		std::vector<double> Latencies;
		for (auto _ : State)
		{
			for (;;)
			{
				NDIlib_video_frame_v2_t Video{};
				if (Api.RecvCapture(Receiver, &Video, nullptr, nullptr, 100) != Ndi::FrameTypeVideo)
				{
					continue;
				}
				const double Latency = static_cast<double>(SteadyNanoseconds() - StampOf(Video.p_data)) * 1e-9;
				Api.RecvFreeVideo(Receiver, &Video);
				if (!bWarm)
				{
					bWarm = true;
					continue;
				}
				State.SetIterationTime(Latency);
				Latencies.push_back(Latency);
				break;
			}
		}
		ReportLatency(State, Latencies);
		Api.RecvDestroy(Receiver);
		Api.FindDestroy(Finder);
	}
}

BENCHMARK(RepackOurs)->Name("talent_repack_1080p:ours")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(RepackFloor)->Name("talent_repack_1080p:floor")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(FetchOurs)->Name("talent_fetch_2160p:ours")->UseManualTime()->Iterations(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(FetchFloor)->Name("talent_fetch_2160p:floor")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_LongestLockWaitAt60Hz)->MinTime(2.0)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_LongestPauseWithoutLockAt60Hz)->MinTime(2.0)->Unit(benchmark::kNanosecond);

BENCHMARK(BM_EndToEndLatencyThroughReceiver)->UseManualTime()->Iterations(180)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EndToEndLatencyRawCapture)->UseManualTime()->Iterations(180)->Unit(benchmark::kMicrosecond);

int main(int ArgC, char** ArgV)
{
	if (ArgC == 3 && std::string(ArgV[1]) == "--stamped-sender")
	{
		return RunStampedSender(std::atof(ArgV[2]));
	}
	ProgramPath = ArgV[0];
	benchmark::Initialize(&ArgC, ArgV);
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}

// The talent receiver's hot paths against their floor, memcpy of the same bytes:
// repacking a padded BGRX frame, the game thread's Fetch of a 4K frame, and how long the game
// thread can wait on the receiver's lock while frames arrive at 60 Hz.

#include "Core/Ndi/NdiVideoFrameRepack.h"
#include "Core/Ndi/OrvixNdiInput.h"
#include "Core/Platform/Clock.h"
#include "Support/FakeNdiRuntime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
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

	void BM_RepackPaddedBgrx(benchmark::State& State)
	{
		const int Width = static_cast<int>(State.range(0));
		const int Height = static_cast<int>(State.range(1));
		const int Stride = Width * 4 + RowPadding;
		std::vector<uint8_t> Source(static_cast<size_t>(Stride) * static_cast<size_t>(Height), 7);
		NDIlib_video_frame_v2_t Frame{};
		Frame.xres = Width;
		Frame.yres = Height;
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
		SetBytes(State, static_cast<size_t>(Width) * static_cast<size_t>(Height) * 4);
	}

	// The floor: one block copy of the packed bytes.
	void BM_MemcpyFloor(benchmark::State& State)
	{
		const size_t Bytes = static_cast<size_t>(State.range(0)) * static_cast<size_t>(State.range(1)) * 4;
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

	// Times only successful fetches, as a game thread makes them while 4K frames arrive at 60 Hz.
	// Beside each, a memcpy of the same bytes from a buffer as cold as the slot (the one the
	// previous fetch filled) is its floor under the same memory traffic.
	void BM_Fetch4K(benchmark::State& State)
	{
		constexpr size_t Bytes4K = size_t{3840} * 2160 * 4;
		Test::FFakeNdiRuntime Fake;
		Fake.SetSources({"BENCH (Orvix Talent 1)"});
		Fake.StartStreaming(3840, 2160, 1.0 / 60.0);
		FOrvixNdiInput Input("(Orvix Talent 1)", Fake.Runtime());
		std::vector<uint8_t> Fetched;
		std::vector<uint8_t> Previous(Bytes4K, 1);
		std::vector<uint8_t> Floor(Bytes4K, 2);
		int32_t Width = 0;
		int32_t Height = 0;
		double FloorSeconds = 0.0;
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
			const auto FloorStart = std::chrono::steady_clock::now();
			std::memcpy(Floor.data(), Previous.data(), Bytes4K);
			FloorSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - FloorStart).count();
			benchmark::DoNotOptimize(Floor.data());
			Fetched.swap(Previous);
		}
		State.counters["memcpy_floor_us"] = FloorSeconds / static_cast<double>(State.iterations()) * 1e6;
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
}

BENCHMARK(BM_RepackPaddedBgrx)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyFloor)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Fetch4K)->UseManualTime()->Iterations(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LongestLockWaitAt60Hz)->MinTime(2.0)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_LongestPauseWithoutLockAt60Hz)->MinTime(2.0)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();

// The picture output's hot paths against their floors, in one run:
//   tenbit_copy_convert_1080p / _2160p: a 10-bit frame copied out of the readback and
//     rewritten to 8-bit BGRX in one pass                        vs memcpy of the same bytes;
//   the collect pass's row copy from a wider row pitch            vs memcpy of the packed bytes;
//   the whole headless pipeline (draw, back-buffer event, readback ring, send to a receiving
//   process through the stand-in) at 1920 x 1080 and 3840 x 2160 vs the same frames drawn with
//   no output running; counters: frames sent per second and the rendering thread's time per
//   frame inside our back-buffer handler.
#include "Core/Capture/OrvixNdiOutput.h"
#include "Core/Capture/PixelConversion.h"
#include "Core/Platform/Log.h"
#include "Core/Platform/ProcessEnvironment.h"
#include "Host/ChildProcess.h"
#include "Host/Engine/HostTicker.h"
#include "Host/Render/HostCaptureEngine.h"
#include "Host/Render/HostPlayWindow.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace
{
	using namespace Orvix;

	std::vector<uint8_t> NoiseBytes(size_t Count)
	{
		std::vector<uint8_t> Bytes(Count);
		std::mt19937 Random(7);
		for (uint8_t& Byte : Bytes)
		{
			Byte = static_cast<uint8_t>(Random());
		}
		return Bytes;
	}

	// Arguments: width, height.
	void TenBitCopyConvertOurs(benchmark::State& State)
	{
		const size_t Width = static_cast<size_t>(State.range(0));
		const size_t Height = static_cast<size_t>(State.range(1));
		const std::vector<uint8_t> Staging = NoiseBytes(Width * Height * 4);
		FOrvixPixelArray Packed(Staging.size());
		for (auto _ : State)
		{
			CopyRowsA2B10G10R10ToBgrx(Staging.data(), Width * 4, Packed.data(), Width, Height);
			benchmark::DoNotOptimize(Packed.data());
			benchmark::ClobberMemory();
		}
		State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(Packed.size()));
	}
	BENCHMARK(TenBitCopyConvertOurs)
		->Name("tenbit_copy_convert_1080p:ours")
		->Args({1920, 1080})
		->Unit(benchmark::kMillisecond)
		->UseRealTime();
	BENCHMARK(TenBitCopyConvertOurs)
		->Name("tenbit_copy_convert_2160p:ours")
		->Args({3840, 2160})
		->Unit(benchmark::kMillisecond)
		->UseRealTime();

	void TenBitCopyConvertFloor(benchmark::State& State)
	{
		const std::vector<uint8_t> Source = NoiseBytes(static_cast<size_t>(State.range(0) * State.range(1) * 4));
		FOrvixPixelArray Destination(Source.size());
		for (auto _ : State)
		{
			std::memcpy(Destination.data(), Source.data(), Source.size());
			benchmark::DoNotOptimize(Destination.data());
			benchmark::ClobberMemory();
		}
		State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(Source.size()));
	}
	BENCHMARK(TenBitCopyConvertFloor)
		->Name("tenbit_copy_convert_1080p:floor")
		->Args({1920, 1080})
		->Unit(benchmark::kMillisecond)
		->UseRealTime();
	BENCHMARK(TenBitCopyConvertFloor)
		->Name("tenbit_copy_convert_2160p:floor")
		->Args({3840, 2160})
		->Unit(benchmark::kMillisecond)
		->UseRealTime();

	// Width in pixels; the staging rows are 64 pixels wider, as a padded readback's are.
	void BM_CollectRowCopy(benchmark::State& State)
	{
		const size_t Width = static_cast<size_t>(State.range(0));
		const size_t Height = static_cast<size_t>(State.range(1));
		const size_t PitchBytes = (Width + 64) * 4;
		const std::vector<uint8_t> Staging = NoiseBytes(PitchBytes * Height);
		FOrvixPixelArray Packed(Width * Height * 4);
		for (auto _ : State)
		{
			CopyRowsPacked(Staging.data(), PitchBytes, Packed.data(), Width * 4, Height);
			benchmark::DoNotOptimize(Packed.data());
			benchmark::ClobberMemory();
		}
		State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(Packed.size()));
	}
	BENCHMARK(BM_CollectRowCopy)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

	void BM_CollectMemcpyFloor(benchmark::State& State)
	{
		const size_t Bytes = static_cast<size_t>(State.range(0)) * static_cast<size_t>(State.range(1)) * 4;
		const std::vector<uint8_t> Source = NoiseBytes(Bytes);
		std::vector<uint8_t> Destination(Bytes);
		for (auto _ : State)
		{
			std::memcpy(Destination.data(), Source.data(), Bytes);
			benchmark::DoNotOptimize(Destination.data());
			benchmark::ClobberMemory();
		}
		State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(Bytes));
	}
	BENCHMARK(BM_CollectMemcpyFloor)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

	// A log sink that keeps the benchmark's table clean.
	class FQuietLog final : public IOrvixLogSink
	{
	public:
		void Write(const FLogCategory&, ELogVerbosity, std::string_view) override {}
	};

	// One iteration is one game frame: the core ticker, then the render phase (which waits while
	// the rendering thread is more than two frames behind), so the iteration rate is the frame
	// rate the pipeline sustains. range(2) = 1 sends to a receiving process.
	void BM_Pipeline(benchmark::State& State)
	{
		FQuietLog Quiet;
		InstallLogSink(&Quiet);
		const FIntPoint Size(static_cast<int32_t>(State.range(0)), static_cast<int32_t>(State.range(1)));
		const bool bSend = State.range(2) != 0;

		const std::filesystem::path Folder =
			std::filesystem::temp_directory_path() / ("orvix-picture-bench-" + std::to_string(std::random_device()()));
		std::filesystem::create_directories(Folder);
		SetProcessEnvironment("ORVIX_NDI_DIR", Folder.string());
		SetProcessEnvironment("ORVIX_NDI_FAIL", "");
		SetProcessEnvironment("NDI_RUNTIME_DIR_V6", ORVIX_BENCH_NDI_STANDIN_DIR);

		Host::FHostTicker Ticker;
		Host::FHostCaptureEngine Engine(Ticker);
		Host::FHostWindowShape Shape;
		Shape.ClientSize = Size;
		Host::FHostPlayWindow PlayWindow(Shape);
		FOrvixNdiOutput Output(Engine.GetPorts());
		Host::FChildProcess Receiver;
		if (bSend)
		{
			Output.Start("Orvix Picture Bench", 60, PlayWindow.Window, FIntPoint(0, 0));
			std::string Error;
			if (!Output.IsRunning() ||
				!Receiver.Start(
					ORVIX_BENCH_PICTURE_RECEIVER, {"(Orvix Picture Bench)", (Folder / "last.bin").string(), "1000000", "600"}, Error))
			{
				State.SkipWithError(("no sender or receiver: " + Output.GetError() + Error).c_str());
				InstallLogSink(nullptr);
				return;
			}
			// Until the receiver is connected, frames go nowhere: warm up first.
			for (int32_t Frame = 0; Frame < 120; ++Frame)
			{
				Ticker.Tick(1.0f / 60.0f);
				Engine.RenderPhase(PlayWindow, Host::FHostFrameInfo());
			}
		}
		Engine.RenderingThread.Flush();
		const int64_t SentBefore = Output.GetFramesSent();
		const uint64_t HandlerBefore = Engine.Renderer.GetHandlerNanoseconds();
		const uint64_t DrawnBefore = Engine.Renderer.GetFramesDrawn();
		uint64_t FrameNumber = 0;
		for (auto _ : State)
		{
			Ticker.Tick(1.0f / 60.0f);
			Host::FHostFrameInfo Info;
			Info.FrameNumber = ++FrameNumber;
			Engine.RenderPhase(PlayWindow, Info);
		}
		Engine.RenderingThread.Flush();
		const double Drawn = static_cast<double>(Engine.Renderer.GetFramesDrawn() - DrawnBefore);
		State.counters["sent_fps"] =
			benchmark::Counter(static_cast<double>(Output.GetFramesSent() - SentBefore), benchmark::Counter::kIsRate);
		State.counters["handler_us_per_frame"] =
			Drawn > 0 ? static_cast<double>(Engine.Renderer.GetHandlerNanoseconds() - HandlerBefore) / Drawn / 1000.0 : 0.0;
		Output.Stop();
		Receiver.Kill();
		InstallLogSink(nullptr);
		std::error_code Ignored;
		std::filesystem::remove_all(Folder, Ignored);
	}
	BENCHMARK(BM_Pipeline)
		->ArgNames({"width", "height", "send"})
		->Args({1920, 1080, 0})
		->Args({1920, 1080, 1})
		->Args({3840, 2160, 0})
		->Args({3840, 2160, 1})
		->Unit(benchmark::kMillisecond)
		->MinTime(3.0)
		->UseRealTime();
}

BENCHMARK_MAIN();

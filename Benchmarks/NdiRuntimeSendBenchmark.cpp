// Our picture path per frame against the NDI runtime's own send of the same frame, in one run:
//   ndi_send_1080p:ours   the collect pass of a 1920 x 1080 frame (padded readback rows to the
//                         packed BGRX frame the runtime is handed);
//   ndi_send_1080p:floor  NDIlib_send_send_video_v2 of that frame, with a receiver connected, so
//                         the runtime encodes and sends it as it would in a studio.
// And BM_ReceivedAt60Hz: a 59.94 Hz source of this process, received by an
// "orvix-link ndi view" process; counter: frames a second it measured.
// The runtime is the one in ORVIX_TEST_NDI_RUNTIME_DIR (scripts/test-real-ndi.sh runs this in a
// private network namespace against the real one), else the stand-in.
#include "Core/Capture/PixelArray.h"
#include "Core/Capture/PixelConversion.h"
#include "Core/Platform/ProcessEnvironment.h"
#include "Host/ChildProcess.h"
#include "Support/NdiStandInApi.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
	using namespace Orvix;

	constexpr int Width = 1920;
	constexpr int Height = 1080;

	std::string RuntimeFolder()
	{
		const std::optional<std::string> Other = GetProcessEnvironment("ORVIX_TEST_NDI_RUNTIME_DIR");
		return Other && !Other->empty() ? *Other : std::string(ORVIX_BENCH_NDI_STANDIN_DIR);
	}

	// The runtime, loaded and initialised once for the whole program.
	Testing::FNdiStandInApi& Runtime()
	{
		static Testing::FNdiStandInApi Api = [] {
			Testing::FNdiStandInApi Loaded;
			std::string Folder;
			std::string Error;
			const std::string Runtime = RuntimeFolder();
			if (!Testing::StartStandIn(Loaded, Runtime.c_str(), Folder, Error))
			{
				Loaded = Testing::FNdiStandInApi();
			}
			return Loaded;
		}();
		return Api;
	}

	// A picture with edges and gradients, as a rendered frame has, not noise an encoder gives up on.
	FOrvixPixelArray TestPicture(size_t PitchPixels)
	{
		FOrvixPixelArray Bytes(PitchPixels * Height * 4);
		for (size_t Y = 0; Y < Height; ++Y)
		{
			for (size_t X = 0; X < PitchPixels; ++X)
			{
				uint8_t* Pixel = Bytes.data() + (Y * PitchPixels + X) * 4;
				Pixel[0] = static_cast<uint8_t>(X / 8);
				Pixel[1] = static_cast<uint8_t>(Y / 4);
				Pixel[2] = ((X / 64) + (Y / 64)) % 2 ? 220 : 30;
				Pixel[3] = 255;
			}
		}
		return Bytes;
	}

	void NdiSendOurs(benchmark::State& State)
	{
		const size_t PitchBytes = (Width + 64) * 4;
		const FOrvixPixelArray Staging = TestPicture(Width + 64);
		FOrvixPixelArray Packed(static_cast<size_t>(Width) * Height * 4);
		for (auto _ : State)
		{
			CopyRowsPacked(Staging.data(), PitchBytes, Packed.data(), static_cast<size_t>(Width) * 4, Height);
			benchmark::DoNotOptimize(Packed.data());
			benchmark::ClobberMemory();
		}
	}
	BENCHMARK(NdiSendOurs)->Name("ndi_send_1080p:ours")->Unit(benchmark::kMicrosecond)->UseRealTime();

	// A receiver of this process takes the source's frames on a thread of its own meanwhile.
	class FConnectedReceiver
	{
	public:
		FConnectedReceiver(Testing::FNdiStandInApi& InApi, const std::string& SourceEnd) : Api(InApi)
		{
			NDIlib_find_instance_t Finder = Api.FindCreate(nullptr);
			std::string FullName;
			for (int Attempt = 0; Attempt < 100 && FullName.empty(); ++Attempt)
			{
				Api.FindWait(Finder, 100);
				uint32_t Count = 0;
				const NDIlib_source_t* Sources = Api.FindGetSources(Finder, &Count);
				for (uint32_t Index = 0; Index < Count; ++Index)
				{
					const std::string Name = Sources[Index].p_ndi_name;
					if (Name.size() >= SourceEnd.size() && Name.compare(Name.size() - SourceEnd.size(), SourceEnd.size(), SourceEnd) == 0)
					{
						FullName = Name;
					}
				}
			}
			Api.FindDestroy(Finder);
			if (FullName.empty())
			{
				return;
			}
			NDIlib_recv_create_v3_t Settings{};
			Settings.source_to_connect_to.p_ndi_name = FullName.c_str();
			Settings.color_format = Ndi::ColorFormatBgrxBgra;
			Settings.bandwidth = Ndi::BandwidthHighest;
			Receiver = Api.RecvCreate(&Settings);
			Thread = std::thread([this] {
				while (!bStop)
				{
					NDIlib_video_frame_v2_t Video{};
					if (this->Api.RecvCapture(Receiver, &Video, nullptr, nullptr, 100) == Ndi::FrameTypeVideo)
					{
						this->Api.RecvFreeVideo(Receiver, &Video);
						++Frames;
					}
				}
			});
		}

		~FConnectedReceiver()
		{
			bStop = true;
			if (Thread.joinable())
			{
				Thread.join();
			}
			if (Receiver)
			{
				Api.RecvDestroy(Receiver);
			}
		}

		bool IsConnected() const { return Receiver != nullptr; }
		std::atomic<int64_t> Frames = 0;

	private:
		Testing::FNdiStandInApi& Api;
		NDIlib_recv_instance_t Receiver = nullptr;
		std::atomic<bool> bStop = false;
		std::thread Thread;
	};

	void NdiSendRuntime(benchmark::State& State)
	{
		Testing::FNdiStandInApi& Api = Runtime();
		if (!Api.SendCreate)
		{
			State.SkipWithError(("no NDI runtime loaded from " + RuntimeFolder()).c_str());
			return;
		}
		const NDIlib_send_create_t Create{"Orvix Send Bench", nullptr, false, false};
		NDIlib_send_instance_t Sender = Api.SendCreate(&Create);
		FOrvixPixelArray Packed = TestPicture(Width);
		const NDIlib_video_frame_v2_t Frame = Testing::MakeVideoFrame(Width, Height, Ndi::FourCCBgrx, Width * 4, Packed.data(), 0);
		{
			FConnectedReceiver Receiver(Api, "(Orvix Send Bench)");
			for (int Warm = 0; Warm < 200 && Receiver.IsConnected() && Receiver.Frames == 0; ++Warm)
			{
				Api.SendVideo(Sender, &Frame);
				std::this_thread::sleep_for(std::chrono::milliseconds(10));
			}
			if (Receiver.Frames == 0)
			{
				State.SkipWithError("the runtime's own receiver never got a frame");
			}
			else
			{
				for (auto _ : State)
				{
					Api.SendVideo(Sender, &Frame);
				}
			}
		}
		Api.SendDestroy(Sender);
	}
	BENCHMARK(NdiSendRuntime)->Name("ndi_send_1080p:floor")->Unit(benchmark::kMicrosecond)->UseRealTime();

#ifdef ORVIX_BENCH_ORVIX_LINK
	// Reads "frame_rate" from the view's JSON line; 0 when it has none.
	double ReadFrameRate(const std::filesystem::path& Path)
	{
		std::ifstream In(Path);
		std::stringstream Text;
		Text << In.rdbuf();
		const std::string Json = Text.str();
		const size_t At = Json.find("\"frame_rate\":");
		return At == std::string::npos ? 0.0 : std::atof(Json.c_str() + At + 13);
	}

	void BM_ReceivedAt60Hz(benchmark::State& State)
	{
		Testing::FNdiStandInApi& Api = Runtime();
		if (!Api.SendCreate)
		{
			State.SkipWithError(("no NDI runtime loaded from " + RuntimeFolder()).c_str());
			return;
		}
		const std::filesystem::path Folder =
			std::filesystem::temp_directory_path() / ("orvix-ndi-bench-" + std::to_string(std::random_device()()));
		std::filesystem::create_directories(Folder);
		const NDIlib_send_create_t Create{"Orvix Rate Bench", nullptr, false, false};
		NDIlib_send_instance_t Sender = Api.SendCreate(&Create);
		FOrvixPixelArray Packed = TestPicture(Width);
		const NDIlib_video_frame_v2_t Frame = Testing::MakeVideoFrame(Width, Height, Ndi::FourCCBgrx, Width * 4, Packed.data(), 0);
		double Rate = 0.0;
		for (auto _ : State)
		{
			Host::FChildProcess View;
			std::string Error;
			const std::string Command = std::string("'") + ORVIX_BENCH_ORVIX_LINK +
				"' ndi view --source '(Orvix Rate Bench)' --frames 300 --timeout 60 --json --out '" + (Folder / "view.png").string() +
				"' > '" + (Folder / "view.json").string() + "'";
			if (!View.Start("/bin/sh", {"-c", Command}, Error))
			{
				State.SkipWithError(Error.c_str());
				break;
			}
			// Paced here at 60000/1001, as a game thread would be, on every runtime alike.
			const auto Period = std::chrono::nanoseconds(1001000000000LL / 60000);
			auto Next = std::chrono::steady_clock::now();
			while (View.IsRunning())
			{
				Api.SendVideo(Sender, &Frame);
				Next += Period;
				std::this_thread::sleep_until(Next);
			}
			View.Wait(10000);
			Rate = ReadFrameRate(Folder / "view.json");
		}
		State.counters["received_fps"] = Rate;
		Api.SendDestroy(Sender);
		std::error_code Ignored;
		std::filesystem::remove_all(Folder, Ignored);
	}
	BENCHMARK(BM_ReceivedAt60Hz)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
#endif
}

BENCHMARK_MAIN();

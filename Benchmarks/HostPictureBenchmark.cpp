// host_draw_collect_1080p: the headless host's part of a 1920 x 1080 Play frame, in CPU time of
// the whole process (the renderer draws in bands on several threads): the level drawn (sky, floor
// grid, pillars, a talent card) straight into a B8G8R8A8 back buffer, copied into a readback
// with padded rows and collected into a packed frame, as the picture output does; against the
// floor of one memcpy of the frame. Each iteration's time is the process's CPU time for it.
#include "Core/Capture/PixelArray.h"
#include "Core/Capture/PixelConversion.h"
#include "Core/Talent/TalentCardPlacement.h"
#include "Host/Render/SoftwareRenderer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

namespace Orvix::Host
{
	namespace
	{
		constexpr int32_t Width = 1920;
		constexpr int32_t Height = 1080;
		constexpr size_t FrameBytes = static_cast<size_t>(Width) * Height * 4;
		constexpr size_t StagingPitchBytes = static_cast<size_t>(Width + 64) * 4;

		double ProcessCpuSeconds()
		{
			timespec Now{};
			clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &Now);
			return static_cast<double>(Now.tv_sec) + static_cast<double>(Now.tv_nsec) * 1e-9;
		}

		// A talent picture: a grey figure on transparency.
		std::shared_ptr<FHostPicture> MakeTalentPicture()
		{
			constexpr int32_t Side = 256;
			auto Bytes = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(Side) * Side * 4, 0);
			for (int32_t Y = Side / 8; Y < Side; ++Y)
			{
				for (int32_t X = Side / 3; X < Side * 2 / 3; ++X)
				{
					std::memset(Bytes->data() + (static_cast<size_t>(Y) * Side + static_cast<size_t>(X)) * 4, 180, 4);
				}
			}
			auto Picture = std::make_shared<FHostPicture>();
			Picture->Width = Side;
			Picture->Height = Side;
			Picture->Pitch = Side * 4;
			Picture->Bytes = std::shared_ptr<const uint8_t>(Bytes, Bytes->data());
			return Picture;
		}

		// A studio camera 8 m behind the stage origin at eye height, looking a little down and to
		// the side: sky, floor grid with both axes, the pillars and a talent in view.
		FRenderScene MakeStudioScene()
		{
			FRenderScene Scene;
			Scene.bHasView = true;
			Scene.View.Camera = FTransform(FRotator(-8.0, 10.0, 0.0), FVector(-800.0, -100.0, 170.0));
			Scene.View.FocalLength = 24.0f;
			Scene.View.SensorWidth = 36.0f;
			FOrvixTalentPose Pose;
			Pose.WidthVector = FVector(0.0, 100.0, 0.0);
			Pose.HeightVector = FVector(0.0, 0.0, 180.0);
			FRenderCard Card;
			Card.World = FTalentCardPlacement::Compute(Pose, FTransform::Identity(), false, false);
			Card.Picture = MakeTalentPicture();
			Scene.Cards.push_back(Card);
			return Scene;
		}

		void DrawCollect(benchmark::State& State)
		{
			const FRenderScene Scene = MakeStudioScene();
			FSoftwareRenderer Renderer;
			std::vector<uint8_t> BackBuffer(FrameBytes);
			std::vector<uint8_t> Staging(StagingPitchBytes * Height);
			for (auto _ : State)
			{
				const double Before = ProcessCpuSeconds();
				Renderer.Draw(Scene, BackBuffer.data(), Width, Height, Width * 4, EPixelOrder::Bgra);
				for (int32_t Row = 0; Row < Height; ++Row)
				{
					std::memcpy(Staging.data() + static_cast<size_t>(Row) * StagingPitchBytes,
						BackBuffer.data() + static_cast<size_t>(Row) * Width * 4, static_cast<size_t>(Width) * 4);
				}
				FOrvixPixelArray Packed(FrameBytes);
				CopyRowsPacked(Staging.data(), StagingPitchBytes, Packed.data(), static_cast<size_t>(Width) * 4, Height);
				benchmark::DoNotOptimize(Packed.data());
				benchmark::ClobberMemory();
				State.SetIterationTime(ProcessCpuSeconds() - Before);
			}
		}
		BENCHMARK(DrawCollect)->Name("host_draw_collect_1080p:ours")->Unit(benchmark::kMillisecond)->UseManualTime();

		void DrawCollectFloor(benchmark::State& State)
		{
			std::vector<uint8_t> Source(FrameBytes, 7);
			FOrvixPixelArray Destination(FrameBytes);
			for (auto _ : State)
			{
				const double Before = ProcessCpuSeconds();
				std::memcpy(Destination.data(), Source.data(), FrameBytes);
				benchmark::DoNotOptimize(Destination.data());
				benchmark::ClobberMemory();
				State.SetIterationTime(ProcessCpuSeconds() - Before);
			}
		}
		BENCHMARK(DrawCollectFloor)->Name("host_draw_collect_1080p:floor")->Unit(benchmark::kMillisecond)->UseManualTime();
	}
}

BENCHMARK_MAIN();

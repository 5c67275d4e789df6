// game_thread_per_talent_frame_1080p: the game thread's frame while playing (the camera's tick
// and the play director's, four talent cards, their upload hand-off), each card getting a new
// 1920x1080 frame every frame (60 Hz video at 60 Hz), against the floor of memcpy of the four
// frames: no pixel work on the game thread keeps the ratio far below one. The host's texture
// keeps the upload buffer, as a GPU upload would. Beside it, the same frame with no new video.
#include "Core/Module/OrvixLinkHub.h"
#include "Core/Platform/ManualTime.h"
#include "Core/Platform/StringFormat.h"
#include "Core/Platform/UdpSocket.h"
#include "Core/Settings/SettingsSource.h"
#include "Core/Talent/TalentCardPlacement.h"
#include "Host/Play/HostOrvixLinkSubsystem.h"
#include "Host/Render/SoftwareRenderer.h"
#include "Host/Tracking/TrackingDatagrams.h"
#include "Host/World/HostOrvixCamera.h"
#include "Host/World/HostWorld.h"
#include "Support/TalentCardFakes.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace Orvix
{
	namespace
	{
		constexpr int32_t VideoWidth = 1920;
		constexpr int32_t VideoHeight = 1080;
		constexpr int32_t Talents = 4;
		constexpr size_t FrameBytes = static_cast<size_t>(VideoWidth) * VideoHeight * 4;

		class FSettings final : public IOrvixSettingsSource
		{
		public:
			FOrvixLinkSettings Read() const override { return Values; }
			FOrvixLinkSettings Values;
		};

		// One playing world with a camera and four talents known and live. The clock stands still,
		// so poses and frames stay fresh for the whole run.
		class FPlayingWorld
		{
		public:
			FPlayingWorld()
			{
				FOrvixLinkHub::Install(&Hub);
				std::string Error;
				Settings.Values.Port = FUdpSocket::OpenReceiver(0, 4096, Error)->GetLocalPort();
				Settings.Values.bSendNdi = false;
				for (int32_t Index = 0; Index < Talents; ++Index)
				{
					Feeds[Index] = std::make_shared<FFakeTalentFeed>();
					Feeds[Index]->Publish(VideoWidth, VideoHeight);
				}
				Host::FHostPlayServices Services;
				Services.MakeVideo = [this](const std::string& SourceName) -> std::unique_ptr<IOrvixTalentVideo> {
					// "(Orvix Talent N)": each card gets its own feed.
					const int32_t Number = SourceName[SourceName.size() - 2] - '0';
					return std::make_unique<FFakeTalentVideo>(Feeds[Number - 1], SourceName);
				};
				const Host::FHostSubsystemClass Class = Host::FHostOrvixLinkSubsystem::MakeClass(Services);
				World = std::make_unique<Host::FHostWorld>(Host::EWorldType::PIE, std::span(&Class, 1));
				World->SpawnActor<Host::FHostOrvixCamera>("OrvixCamera", FTransform::Identity());
				World->CreatePlayerController();
				World->BeginPlay();
				Frame(false);

				const std::unique_ptr<FUdpSocket> Sender = FUdpSocket::OpenSender(Error);
				for (int32_t Number = 1; Number <= Talents; ++Number)
				{
					Host::FOrvixTalentDatagram Talent;
					Talent.TalentId = static_cast<uint8_t>(Number);
					Talent.Base[0] = Number;
					const auto Bytes = Host::EncodeOrvixTalent(Talent);
					Sender->SendTo("127.0.0.1", Settings.Values.Port, Bytes.data(), static_cast<int32_t>(Bytes.size()), Error);
				}
				Frame(true);
			}

			~FPlayingWorld()
			{
				World.reset();
				FOrvixLinkHub::Install(nullptr);
			}

			// One game-thread frame: actor ticks (the camera), then the play director.
			void Frame(bool bNewVideo)
			{
				for (const std::shared_ptr<FFakeTalentFeed>& Feed : Feeds)
				{
					Feed->bNewFrame = bNewVideo;
				}
				Frames.Advance();
				World->TickActors(1.0f / 60.0f);
				World->TickSubsystems(1.0f / 60.0f);
			}

			size_t VisibleCards() const
			{
				size_t Visible = 0;
				for (const auto& Actor : World->GetActors())
				{
					Visible += Actor->GetName().rfind("OrvixTalentCard", 0) == 0 && !Actor->IsHidden();
				}
				return Visible;
			}

		private:
			FManualClock Clock;
			FManualFrameCounter Frames;
			FSettings Settings;
			FOrvixLinkHub Hub{Settings};
			std::array<std::shared_ptr<FFakeTalentFeed>, Talents> Feeds;
			std::unique_ptr<Host::FHostWorld> World;
		};

		void GameThreadFrame(benchmark::State& State, bool bNewVideo)
		{
			FPlayingWorld Playing;
			if (Playing.VisibleCards() != Talents)
			{
				State.SkipWithError("the four cards are not showing");
				return;
			}
			for (auto _ : State)
			{
				Playing.Frame(bNewVideo);
			}
			State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * (bNewVideo ? Talents * FrameBytes : 0));
		}

		void GameThreadFrameWithNewVideo(benchmark::State& State)
		{
			GameThreadFrame(State, true);
		}

		void BM_GameThreadFrameWithoutNewVideo(benchmark::State& State)
		{
			GameThreadFrame(State, false);
		}

		// The floor: memcpy of each card's frame into a buffer already mapped.
		void FourFramesMemcpy(benchmark::State& State)
		{
			std::vector<uint8_t> Source(FrameBytes, 0x5A);
			std::vector<std::vector<uint8_t>> Targets(Talents, std::vector<uint8_t>(FrameBytes));
			for (auto _ : State)
			{
				for (std::vector<uint8_t>& Target : Targets)
				{
					std::memcpy(Target.data(), Source.data(), FrameBytes);
				}
				benchmark::ClobberMemory();
			}
			State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * Talents * FrameBytes);
		}

		// Not the game thread's: the rendering thread's 1920x1080 picture of the four cards, for scale.
		void BM_SoftwareRendererFrame(benchmark::State& State)
		{
			auto Bytes = std::make_shared<std::vector<uint8_t>>(FrameBytes, 0xC0);
			auto Picture = std::make_shared<Host::FHostPicture>();
			Picture->Width = VideoWidth;
			Picture->Height = VideoHeight;
			Picture->Pitch = VideoWidth * 4;
			Picture->Bytes = std::shared_ptr<const uint8_t>(Bytes, Bytes->data());
			Host::FRenderScene Scene;
			Scene.bHasView = true;
			Scene.View.Camera = FTransform(FRotator(-5.0, 0.0, 0.0), FVector(-500.0, 0.0, 150.0));
			Scene.View.FocalLength = 30.0f;
			for (int32_t Number = 0; Number < Talents; ++Number)
			{
				FOrvixTalentPose Pose;
				Pose.Location = FVector(0.0, (Number - 1.5) * 120.0, 0.0);
				Pose.WidthVector = FVector(0.0, 100.0, 0.0);
				Scene.Cards.push_back({FTalentCardPlacement::Compute(Pose, FTransform::Identity(), false, false), Picture, 1.0f});
			}
			std::vector<uint8_t> Target(FrameBytes);
			Host::FSoftwareRenderer Renderer;
			for (auto _ : State)
			{
				Renderer.Draw(Scene, Target.data(), VideoWidth, VideoHeight, VideoWidth * 4);
				benchmark::ClobberMemory();
			}
		}
	}

	BENCHMARK(GameThreadFrameWithNewVideo)->Name("game_thread_per_talent_frame_1080p:ours")->Unit(benchmark::kMicrosecond)->UseRealTime();
	BENCHMARK(FourFramesMemcpy)->Name("game_thread_per_talent_frame_1080p:floor")->Unit(benchmark::kMicrosecond)->UseRealTime();
	BENCHMARK(BM_GameThreadFrameWithoutNewVideo)->Unit(benchmark::kMicrosecond);
	BENCHMARK(BM_SoftwareRendererFrame)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();

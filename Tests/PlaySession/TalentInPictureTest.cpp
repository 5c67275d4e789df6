#include "Core/Capture/NdiSourceName.h"
#include "Core/Ndi/OrvixNdiInput.h"
#include "Core/Platform/ProcessEnvironment.h"
#include "Core/Platform/StringFormat.h"
#include "Host/Engine/PlaySession.h"
#include "Host/Talent/HostTalentCard.h"
#include "Host/Tracking/CameraShot.h"
#include "Support/Loopback.h"
#include "Support/NdiStandInApi.h"
#include "Support/NdiTestRuntime.h"
#include "Support/TalentCardFakes.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>

namespace Orvix
{
	namespace
	{
		constexpr int32_t Width = 640;
		constexpr int32_t Height = 360;
		// The talent's video: one opaque colour, BGRA.
		constexpr uint32_t TalentBgra = 0xFF30B468u;

		// A Play session on a fresh project whose picture is sent over the stand-in and received
		// back in this process, as a separate NDI receiver gets it.
		class FTalentInPictureTest : public ::testing::Test
		{
		protected:
			FTalentInPictureTest()
			{
				Testing::UseFreshAnnouncementFolder();
				SetProcessEnvironment("NDI_RUNTIME_DIR_V6", Testing::NdiTestRuntimeDir());
				Port = Testing::FindFreeUdpPort();
				SourceName = Printf("Orvix Picture Test %u", std::random_device()());
				WriteSettings(true);
				Feed->Publish(64, 64, TalentBgra);

				Host::FPlaySessionOptions Options;
				Options.ProjectDir = Project.Get();
				Options.bLevelHasMarkers = false;
				Options.MakeVideo = FFakeTalentVideo::Factory(Feed);
				Session = std::make_unique<Host::FPlaySession>(Options);
				Session->Start();
				Picture = std::make_unique<FOrvixNdiInput>(Printf("(%s)", MakeNdiSourceName(SourceName).c_str()));
			}

			// Camera 1 5 m behind the origin, 1 m up, looking along Unreal's +X with a 60 degree lens;
			// talent 1 a metre wide and 1.8 m tall at the origin, facing it, its width to the right.
			void SendShot()
			{
				Host::FCameraShot Shot;
				Shot.Position[0] = -5.0;
				Shot.Position[1] = 0.0;
				Shot.Position[2] = 1.0;
				Shot.FieldOfView = 60.0f;
				Testing::FLoopbackSender Sender(Port);
				Sender.Send(Host::EncodeOrvixCamera(Host::MakeCameraDatagram(Shot)));
				Host::FOrvixTalentDatagram Talent;
				Talent.TalentId = 1;
				Talent.Width[0] = 0.0f;
				Talent.Width[1] = -1.0f; // the host's -Y is Unreal's +Y
				Talent.Width[2] = 0.0f;
				Sender.Send(Host::EncodeOrvixTalent(Talent));
			}

			// Runs frames at up to 100 a second, sending the shot each frame, until a picture of
			// the output size drawn after SettleFrames frames of a shown card has come back.
			std::vector<uint8_t> ReceivePicture(int32_t SettleFrames = 20)
			{
				FOrvixFrameBytes Bytes;
				int32_t FramesWithCard = 0;
				int32_t LastWidth = 0;
				int32_t LastHeight = 0;
				int32_t Pictures = 0;
				// Generous: under the thread sanitizer a frame takes a hundred times as long.
				const auto GiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(90);
				while (std::chrono::steady_clock::now() < GiveUp)
				{
					SendShot();
					// The video keeps coming too: a card hides two seconds after its last frame.
					Feed->Publish(64, 64, TalentBgra);
					Session->Tick(0.01f);
					const auto Cards = Session->GetTalentCards();
					FramesWithCard += !Cards.empty() && !Cards[0]->IsHidden();
					int32_t ReceivedWidth = 0;
					int32_t ReceivedHeight = 0;
					if (Picture->Fetch(Bytes, ReceivedWidth, ReceivedHeight))
					{
						++Pictures;
						LastWidth = ReceivedWidth;
						LastHeight = ReceivedHeight;
						if (ReceivedWidth == Width && ReceivedHeight == Height && FramesWithCard > SettleFrames)
						{
							return *Bytes;
						}
					}
					std::this_thread::sleep_for(std::chrono::milliseconds(10));
				}
				ADD_FAILURE() << "no picture came back over NDI: " << Picture->GetStatus() << " / "
							  << Session->GetEngine().GetHub().Output.GetError() << " / " << Pictures << " pictures, the last " << LastWidth
							  << "x" << LastHeight << ", " << FramesWithCard << " frames with the card shown";
				return {};
			}

			void WriteSettings(bool bSendNdi)
			{
				Project.WriteFile("Config/DefaultGame.ini",
					Printf(
						"[/Script/OrvixLink.OrvixLinkSettings]\nPort=%d\nNdiName=%s\nOutputWidth=%d\nOutputHeight=%d\nNdiFrameRate=60\nbSendNdi=%s\n",
						Port, SourceName.c_str(), Width, Height, bSendNdi ? "True" : "False"));
			}

			static std::array<uint8_t, 3> At(const std::vector<uint8_t>& Bgra, int32_t X, int32_t Y)
			{
				const size_t Index = (static_cast<size_t>(Y) * Width + X) * 4;
				return {Bgra[Index], Bgra[Index + 1], Bgra[Index + 2]};
			}

			// Lit and sent, the talent's colour comes back within a level or two, or within the
			// shift of a compressing runtime.
			static bool IsTalent(const std::array<uint8_t, 3>& Bgr)
			{
				const std::array<int, 3> Want = {0x68, 0xB4, 0x30};
				const int Tolerance = Testing::IsStandInNdiTestRuntime() ? 1 : 16;
				for (size_t Channel = 0; Channel < 3; ++Channel)
				{
					if (std::abs(Bgr[Channel] - Want[Channel]) > Tolerance)
					{
						return false;
					}
				}
				return true;
			}

			Testing::FTempDir Project;
			int32_t Port = 0;
			std::string SourceName;
			std::shared_ptr<FFakeTalentFeed> Feed = std::make_shared<FFakeTalentFeed>();
			std::unique_ptr<Host::FPlaySession> Session;
			std::unique_ptr<FOrvixNdiInput> Picture;
		};
	}

	TEST_F(FTalentInPictureTest, TalentAppearsWhereTheLensPutsItInItsVideosColour)
	{
		const std::vector<uint8_t> Received = ReceivePicture();
		ASSERT_FALSE(Received.empty());

		// The pinhole: a 60 degree horizontal view over 640 pixels, the card 5 m away.
		const double FocalPixels = Width / 2.0 / std::tan(30.0 * 3.14159265358979 / 180.0);
		const auto Column = [FocalPixels](double Y) { return Width / 2.0 + FocalPixels * Y / 500.0; };
		const auto Row = [FocalPixels](double Z) { return Height / 2.0 - FocalPixels * (Z - 100.0) / 500.0; };
		const double Left = Column(-50.0), Right = Column(50.0), Top = Row(180.0), Bottom = Row(0.0);

		struct FProbe
		{
			const char* Name;
			double X;
			double Y;
			bool bTalent;
		};
		const FProbe Probes[] = {
			{"Centre", (Left + Right) / 2.0, (Top + Bottom) / 2.0, true},
			{"InsideTopLeft", Left + 3.0, Top + 3.0, true},
			{"InsideBottomRight", Right - 3.0, Bottom - 3.0, true},
			{"LeftOfTheCard", Left - 3.0, (Top + Bottom) / 2.0, false},
			{"RightOfTheCard", Right + 3.0, (Top + Bottom) / 2.0, false},
			{"AboveTheCard", (Left + Right) / 2.0, Top - 3.0, false},
			{"BelowTheCard", (Left + Right) / 2.0, Bottom + 3.0, false},
		};
		for (const FProbe& Probe : Probes)
		{
			SCOPED_TRACE(Probe.Name);
			EXPECT_EQ(IsTalent(At(Received, static_cast<int32_t>(Probe.X), static_cast<int32_t>(Probe.Y))), Probe.bTalent);
		}
	}

	TEST_F(FTalentInPictureTest, MovingTheStageOriginMovesCameraAndCardTogether)
	{
		const std::vector<uint8_t> Before = ReceivePicture();
		ASSERT_FALSE(Before.empty());
		Host::FHostOrvixCamera& Camera = Session->GetCamera();
		const FTransform CardBefore = Session->GetTalentCards().at(0)->GetActorTransform();

		Camera.OriginOffset = FVector(700.0, -350.0, 40.0);
		Camera.OriginYaw = 35.0f;
		const std::vector<uint8_t> After = ReceivePicture(40);
		ASSERT_FALSE(After.empty());
		EXPECT_FALSE(Session->GetTalentCards().at(0)->GetActorTransform().Equals(CardBefore, 1.0));

		// Rounding may flip a pixel on an edge, and a compressing runtime shift a colour; the
		// picture itself stays.
		const int Tolerance = Testing::IsStandInNdiTestRuntime() ? 2 : 16;
		size_t Different = 0;
		for (size_t Index = 0; Index < Before.size(); Index += 4)
		{
			for (size_t Channel = 0; Channel < 3; ++Channel)
			{
				if (std::abs(Before[Index + Channel] - After[Index + Channel]) > Tolerance)
				{
					++Different;
					break;
				}
			}
		}
		EXPECT_LT(Different, static_cast<size_t>(Width * Height) / 500) << Different << " pixels differ";
	}

	TEST_F(FTalentInPictureTest, OnlyTheWorldThatStartedThePictureStopsIt)
	{
		ASSERT_FALSE(ReceivePicture(0).empty());
		FOrvixNdiOutput& Output = Session->GetEngine().GetHub().Output;
		ASSERT_TRUE(Output.IsRunning());

		// Another Play world with the picture turned off: it neither restarts nor stops the sender.
		WriteSettings(false);
		Session->GetEngine().GetSettingsFile()->Reload();
		Host::FHostWorld& Other = Session->GetEngine().CreateWorld(Host::EWorldType::Game);
		Other.CreatePlayerController();
		Other.BeginPlay();
		Session->GetEngine().DestroyWorld(Other);
		EXPECT_TRUE(Output.IsRunning());

		Session->GetEngine().DestroyWorld(Session->GetWorld());
		EXPECT_FALSE(Output.IsRunning());
		Session.reset();
	}
}

/*
 * Tests the talent card's logic against fakes. A shared feed drives each fake receiver the card
 * makes, and the fake actor keeps every texture and material it makes. A manual clock decides how
 * old a frame is, and the settings are edited in place between updates. Each test starts a talent,
 * publishes frames, calls Update and then checks the actor's visibility, placement, bindings and
 * uploads and the card's status text.
 */
#include "Core/Talent/OrvixTalentCardLogic.h"

#include "Core/Platform/CapturingLogSink.h"
#include "Core/Platform/ManualTime.h"
#include "Support/TestSettings.h"
#include "Support/TalentCardFakes.h"

#include <gtest/gtest.h>

namespace Orvix
{
	namespace
	{
		// Members are built in declaration order, so Actor and Feed exist before Card is
		// constructed from them.
		class FOrvixTalentCardLogicTest : public ::testing::Test
		{
		protected:
			// A visible talent 80 wide and 175 tall, standing at (100, 50, 0) in stage space.
			static FOrvixTalentPose LivePose()
			{
				FOrvixTalentPose Pose;
				Pose.Location = FVector(100.0, 50.0, 0.0);
				Pose.WidthVector = FVector(80.0, 0.0, 0.0);
				Pose.HeightVector = FVector(0.0, 0.0, 175.0);
				Pose.bVisible = true;
				return Pose;
			}

			void Update(bool bTalentLive = true) { Card.UpdateTalent(LivePose(), Stage, bTalentLive, Settings.Values); }

			// The card's place written out: its centre, scale, and where its width and its face point.
			static void ExpectPlacement(const FTransform& Placed, const FVector& Centre, const FVector& Scale)
			{
				EXPECT_TRUE(Placed.Translation.Equals(Centre, 1e-6))
					<< Placed.Translation.X << " " << Placed.Translation.Y << " " << Placed.Translation.Z;
				EXPECT_TRUE(Placed.Scale3D.Equals(Scale, 1e-9));
				// The stage turns the card's width (+X) and face (+Y) by its 30 degrees of yaw.
				EXPECT_TRUE(Placed.Rotation.RotateVector(FVector(1.0, 0.0, 0.0)).Equals(FVector(0.8660254037844, 0.5, 0.0), 1e-9));
				EXPECT_TRUE(Placed.Rotation.RotateVector(FVector(0.0, 0.0, 1.0)).Equals(FVector(-0.5, 0.8660254037844, 0.0), 1e-9));
			}

			// Time moves only when a test advances it, so frame ages are exact.
			FManualClock Clock;
			Testing::FTestSettings Settings;
			std::shared_ptr<FFakeTalentFeed> Feed = std::make_shared<FFakeTalentFeed>();
			FFakeTalentCardActor Actor;
			FOrvixTalentCardLogic Card{Actor, FFakeTalentVideo::Factory(Feed)};
			// A stage yawed 30 degrees with its origin at (10, 20, 0).
			FTransform Stage{FRotator(0.0, 30.0, 0.0), FVector(10.0, 20.0, 0.0)};
		};
	}

	TEST_F(FOrvixTalentCardLogicTest, NewCardWaitsHiddenWithTheReceiversStatus)
	{
		// Before any update the card has its own waiting text; once updated without a frame, it
		// passes on the receiver's status.
		EXPECT_EQ(Card.GetStatus(), "Waiting for Orvix");
		Card.StartTalent(1);
		// The receiver is made at start, named after the talent number.
		EXPECT_EQ(Feed->Events, (std::vector<std::string>{"make (Orvix Talent 1)"}));
		EXPECT_TRUE(Actor.bHidden);
		EXPECT_EQ(Card.GetStatus(), "Waiting for Orvix");

		Update();
		EXPECT_TRUE(Actor.bHidden);
		EXPECT_EQ(Card.GetStatus(), "Waiting for the NDI source (Orvix Talent 1)");
		// No frame has arrived yet, so no texture is made.
		EXPECT_TRUE(Actor.Textures.empty());
	}

	TEST_F(FOrvixTalentCardLogicTest, FirstFrameMakesTheTextureBindsItAndShows)
	{
		Card.StartTalent(1);
		Feed->Publish(1920, 1080);
		Update();

		ASSERT_EQ(Actor.Textures.size(), 1u);
		FFakeTalentTexture* Picture = Actor.Picture();
		EXPECT_EQ(Picture->Width, 1920);
		EXPECT_EQ(Picture->Height, 1080);
		EXPECT_EQ(Actor.Material()->Textures.at("Talent"), Picture);
		EXPECT_EQ(Picture->UploadCount, 1);
		EXPECT_EQ(Picture->LastMip, 0);
		EXPECT_EQ(Picture->LastRegionCount, 1u);
		EXPECT_EQ(Picture->LastRegion.Width, 1920u);
		EXPECT_EQ(Picture->LastRegion.Height, 1080u);
		// Rows are 1920 pixels of 4 bytes, so the pitch is 7680.
		EXPECT_EQ(Picture->LastPitch, 1920u * 4);
		EXPECT_EQ(Picture->LastBytesPerPixel, 4u);
		EXPECT_EQ(Picture->Bytes, *Feed->Frame);
		EXPECT_FALSE(Actor.bHidden);
		EXPECT_EQ(Card.GetStatus(), "Showing the talent (1920 x 1080)");
	}

	TEST_F(FOrvixTalentCardLogicTest, TheUploadReadsTheFetchedBufferAndKeepsItUntilTheRenderingSideLetsGo)
	{
		// Uploads stay held, the way a rendering thread behind the game thread keeps them.
		Actor.bTexturesHoldUploads = true;
		Card.StartTalent(1);
		Feed->Publish(64, 32);
		const uint8_t* Published = Feed->Frame->data();
		// Watches the published buffer's lifetime without keeping it alive.
		const std::weak_ptr<std::vector<uint8_t>> Frame = Feed->Frame;
		Update();
		// Handed over: the texture reads the receiver's buffer itself, not a copy of it.
		EXPECT_EQ(Actor.Picture()->LastData, Published);

		// Once the feed lets go, and with no new frame for the second update, only the held upload
		// can keep the buffer alive.
		Feed->Frame.reset();
		Update();
		EXPECT_FALSE(Frame.expired()) << "the upload still reads it";
		Actor.Picture()->ReleaseHeld();
		EXPECT_TRUE(Frame.expired()) << "given back once the rendering side is done";
	}

	TEST_F(FOrvixTalentCardLogicTest, TextureIsRemadeOnlyWhenTheSizeChanges)
	{
		Card.StartTalent(1);
		Feed->Publish(1920, 1080);
		Update();
		// A new size replaces the texture and rebinds the new one.
		Feed->Publish(1280, 720);
		Update();
		ASSERT_EQ(Actor.Textures.size(), 2u);
		FFakeTalentTexture* Second = Actor.Picture();
		EXPECT_EQ(Second->Width, 1280);
		EXPECT_EQ(Actor.Material()->Textures.at("Talent"), Second);

		// The same size again reuses the second texture, which now has two uploads of the new
		// colour.
		Feed->Publish(1280, 720, 0xFF00FF00u);
		Update();
		EXPECT_EQ(Actor.Textures.size(), 2u);
		EXPECT_EQ(Second->UploadCount, 2);
		EXPECT_EQ(Second->Bytes, *Feed->Frame);
		EXPECT_EQ(Card.GetStatus(), "Showing the talent (1280 x 720)");
	}

	TEST_F(FOrvixTalentCardLogicTest, HidesTwoSecondsAfterTheLastFrameAndShowsWithTheNext)
	{
		Card.StartTalent(1);
		Feed->Publish(64, 64);
		Update();
		EXPECT_FALSE(Actor.bHidden);

		// At 1.9 seconds the frame is still fresh enough to show.
		Clock.Advance(1.9);
		Update();
		EXPECT_FALSE(Actor.bHidden);

		// Two seconds is the limit, and the hidden card shows the receiver's status again.
		Clock.Advance(0.1);
		Feed->Status = "Connected to STUDIO (Orvix Talent 1)";
		Update();
		EXPECT_TRUE(Actor.bHidden);
		EXPECT_EQ(Card.GetStatus(), "Connected to STUDIO (Orvix Talent 1)");

		// The next frame shows the card again, reusing the same-sized texture.
		Feed->Publish(64, 64);
		Update();
		EXPECT_FALSE(Actor.bHidden);
		EXPECT_EQ(Actor.Textures.size(), 1u);
	}

	TEST_F(FOrvixTalentCardLogicTest, HiddenButStillPlacedWhenTheTalentIsNotShown)
	{
		struct FCase
		{
			const char* Name;
			bool bTalentLive;
			bool bPoseVisible;
			bool bShowTalent;
		};
		const FCase Cases[] = {
			{"NotLive", false, true, true},
			{"PoseNotVisible", true, false, true},
			{"ShowTalentOff", true, true, false},
		};
		Card.StartTalent(1);
		Feed->Publish(64, 64);
		Update();
		// Each case fails just one of the three conditions for showing.
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			Settings.Values.bShowTalent = Case.bShowTalent;
			FOrvixTalentPose Pose = LivePose();
			Pose.bVisible = Case.bPoseVisible;
			// The talent moves 25 along X, so a matching placement proves the hidden card was
			// still placed.
			Pose.Location = Pose.Location + FVector(25.0, 0.0, 0.0);
			Actor.bHidden = false;
			Card.UpdateTalent(Pose, Stage, Case.bTalentLive, Settings.Values);
			EXPECT_TRUE(Actor.bHidden);
			// Half its 175 height above (125, 50, 0), turned 30 degrees about the stage origin (10, 20, 0).
			ExpectPlacement(Actor.Transform, FVector(93.2531754730548, 125.801270189222, 87.5), FVector(0.8, 1.75, 1.0));
			// Restored so the next case differs only in its own flag.
			Settings.Values.bShowTalent = true;
		}
	}

	TEST_F(FOrvixTalentCardLogicTest, PlacementFollowsThePoseTheStageAndTheFlips)
	{
		Settings.Values.bFlipTalentHorizontal = true;
		Card.StartTalent(1);
		// No frame is published, so only placement is checked: x = 100 cos 30 − 25 + 10 = 71.60
		// and y = 50 + 50 cos 30 + 20 = 113.30, with the mirror turning the 0.8 into −0.8.
		Update();
		// Half its 175 height above (100, 50, 0), turned 30 degrees about the stage origin (10, 20, 0);
		// 80 wide on a 100 plane, mirrored.
		ExpectPlacement(Actor.Transform, FVector(71.6025403784439, 113.301270189222, 87.5), FVector(-0.8, 1.75, 1.0));
	}

	TEST_F(FOrvixTalentCardLogicTest, TooShortAnEdgeHidesAndKeepsThePlacement)
	{
		Card.StartTalent(1);
		Feed->Publish(64, 64);
		Update();
		const FTransform Before = Actor.Transform;
		const int Placements = Actor.SetTransformCount;

		FOrvixTalentPose Pose = LivePose();
		// A width of 0.1 is too short to place, and the new location must not be applied either.
		Pose.WidthVector = FVector(0.1, 0.0, 0.0);
		Pose.Location = FVector(500.0, 0.0, 0.0);
		Card.UpdateTalent(Pose, Stage, true, Settings.Values);
		EXPECT_TRUE(Actor.bHidden);
		EXPECT_EQ(Actor.SetTransformCount, Placements);
		EXPECT_TRUE(Actor.Transform.Equals(Before, 0.0));
	}

	TEST_F(FOrvixTalentCardLogicTest, StartingTwiceMakesTheNewReceiverBeforeDroppingTheOld)
	{
		Card.StartTalent(1);
		Card.StartTalent(2);
		// The new receiver is made before the old one is dropped, so the two overlap for a moment.
		EXPECT_EQ(Feed->Events, (std::vector<std::string>{"make (Orvix Talent 1)", "make (Orvix Talent 2)", "drop (Orvix Talent 1)"}));
		ASSERT_EQ(Actor.Materials.size(), 2u);

		Settings.Values.TalentBrightness = 2.5f;
		Update();
		EXPECT_FLOAT_EQ(Actor.Materials[1]->Scalars.at("Brightness"), 2.5f);
		// Only the newest material is updated; the first gets no scalars at all.
		EXPECT_TRUE(Actor.Materials[0]->Scalars.empty());
	}

	TEST_F(FOrvixTalentCardLogicTest, BrightnessAndShadowFollowTheSettingsEveryUpdate)
	{
		Card.StartTalent(1);
		Update();
		// The defaults, brightness 1 and shadow on, reach the card on the first update.
		EXPECT_FLOAT_EQ(Actor.Material()->Scalars.at("Brightness"), 1.0f);
		EXPECT_TRUE(Actor.bCastShadow);

		Settings.Values.TalentBrightness = 0.5f;
		Settings.Values.bTalentCastsShadow = false;
		Update();
		EXPECT_FLOAT_EQ(Actor.Material()->Scalars.at("Brightness"), 0.5f);
		EXPECT_FALSE(Actor.bCastShadow);
	}

	TEST_F(FOrvixTalentCardLogicTest, WithoutAReceiverTheStatusIsOff)
	{
		// With no talent started there is no receiver, and the card stays hidden.
		Update();
		EXPECT_EQ(Card.GetStatus(), "Off");
		EXPECT_TRUE(Actor.bHidden);

		Card.StartTalent(3);
		Feed->Publish(64, 64);
		Update();
		EXPECT_EQ(Card.GetStatus(), "Showing the talent (64 x 64)");
		// Ending play drops the receiver, and the status falls back to Off.
		Card.EndPlay();
		EXPECT_EQ(Feed->Events.back(), "drop (Orvix Talent 3)");
		Update();
		EXPECT_EQ(Card.GetStatus(), "Off");
		EXPECT_TRUE(Actor.bHidden);
	}

	// The log line is once per process: the mark is cleared first, so repeats see it again.
	TEST_F(FOrvixTalentCardLogicTest, WithoutTheTalentMaterialTheCardNeverShowsAndSaysWhyOnce)
	{
		FOrvixTalentCardLogic::ResetNoMaterialReport();
		FCapturingLogSink Log;
		Actor.bHasTalentMaterial = false;
		Card.StartTalent(1);
		Feed->Publish(64, 64);
		Update();
		EXPECT_TRUE(Actor.bHidden);
		EXPECT_EQ(Card.GetStatus(), FOrvixTalentCardLogic::NoMaterialStatus) << "before the receiver's status";
		// The frame is still fetched and uploaded even though no material can show it.
		EXPECT_EQ(Actor.Picture()->UploadCount, 1);

		FFakeTalentCardActor OtherActor;
		OtherActor.bHasTalentMaterial = false;
		FOrvixTalentCardLogic Other{OtherActor, FFakeTalentVideo::Factory(Feed)};
		Other.StartTalent(2);
		// A second card without material reports the same status, and across both cards the
		// warning is logged once.
		Other.UpdateTalent(LivePose(), Stage, true, Settings.Values);
		Update();
		EXPECT_EQ(Other.GetStatus(), FOrvixTalentCardLogic::NoMaterialStatus);
		EXPECT_EQ(
			Log.GetLines(), std::vector<std::string>{std::string("LogOrvixTalent: Warning: ") + FOrvixTalentCardLogic::NoMaterialStatus});

		Card.EndPlay();
		Update();
		EXPECT_EQ(Card.GetStatus(), "Off") << "no receiver says more than no material";
	}

	TEST_F(FOrvixTalentCardLogicTest, AFailedTextureKeepsTheCardHiddenUntilALaterFrameWorks)
	{
		// Texture creation returns null, so nothing is bound and the card stays hidden.
		Actor.bCanCreateTextures = false;
		Card.StartTalent(1);
		Feed->Publish(64, 64);
		Update();
		EXPECT_TRUE(Actor.bHidden);
		EXPECT_TRUE(Actor.Material()->Textures.empty());

		// Creation is tried again with the next frame, and this time it succeeds.
		Actor.bCanCreateTextures = true;
		Feed->Publish(64, 64);
		Update();
		EXPECT_FALSE(Actor.bHidden);
		EXPECT_EQ(Actor.Material()->Textures.at("Talent"), Actor.Picture());
	}
}

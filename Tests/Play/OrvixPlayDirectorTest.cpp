/*
 * Tests how the play director, reached through each world's link subsystem, picks or spawns the
 * active camera, starts and stops picture output, and spawns, shows, hides and places one talent
 * card per announced talent. The fixture installs a hub built from test settings that listen on a
 * free UDP port. It makes host worlds whose only subsystem class is the link subsystem, and it
 * drives each frame by hand: actors tick, then subsystems. Talent poses arrive as datagrams over
 * loopback, and the fake feed supplies each card's video, so a card's status and visibility depend
 * on both. The clock is manual, so a pose's age changes only when a test moves it.
 */
#include "Core/Play/OrvixPlayDirector.h"

#include "Core/Camera/OrvixTrackedCamera.h"
#include "Core/Module/OrvixLinkHub.h"
#include "Core/Platform/CapturingLogSink.h"
#include "Core/Platform/ManualTime.h"
#include "Core/Talent/TalentCardPlacement.h"
#include "Host/Play/HostOrvixLinkSubsystem.h"
#include "Host/Render/HostPlayWindow.h"
#include "Host/Talent/HostTalentCard.h"
#include "Host/Tracking/TrackingDatagrams.h"
#include "Host/World/HostOrvixCamera.h"
#include "Host/World/HostWorld.h"
#include "Support/Loopback.h"
#include "Support/TalentCardFakes.h"
#include "Support/TestSettings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Orvix
{
	namespace
	{
		using Host::FHostOrvixCamera;
		using Host::FHostTalentCard;
		using Host::FHostWorld;

		// True when any captured log line holds Text as a substring. The lines are taken once into
		// a local vector, and each is then searched with find.
		bool HasLineContaining(const FCapturingLogSink& Log, const std::string& Text)
		{
			const std::vector<std::string> Lines = Log.GetLines();
			return std::any_of(
				Lines.begin(), Lines.end(), [&Text](const std::string& Line) { return Line.find(Text) != std::string::npos; });
		}

		// Members are built in declaration order, so Settings comes before the Hub that is built
		// from it. Worlds is declared last and is also emptied explicitly in the destructor.
		class FOrvixPlayDirectorTest : public ::testing::Test
		{
		protected:
			// The hub is installed before any world exists, so every subsystem that MakeWorld
			// creates finds it. Each fixture gets a port that is free at that moment, so its
			// receiver can bind.
			FOrvixPlayDirectorTest()
			{
				FOrvixLinkHub::Install(&Hub);
				Settings.Values.Port = Testing::FindFreeUdpPort();
				// This hub's sender has no engine: only the output's own test starts it.
				Settings.Values.bSendNdi = false;
				// A 64 x 64 frame is ready before any card exists, which is why a new card reports
				// "(64 x 64)" in its status.
				Feed->Publish(64, 64);
			}
			~FOrvixPlayDirectorTest() override
			{
				// Worlds end before the hub goes, as at engine exit.
				for (std::unique_ptr<FHostWorld>& Each : Worlds)
				{
					Each.reset();
				}
				// The hub is uninstalled only after every world is gone, so no world outlives the
				// hub it was made with.
				FOrvixLinkHub::Install(nullptr);
			}

			// Builds a world that is handed the shared play window, or none to stand for a world
			// without a game viewport, and a factory that makes each card's video from the fake
			// feed. Editor worlds get no player controller; the camera tests read the view target
			// from it in the other world types. Worlds owns the world, so the returned reference
			// stays valid until the fixture ends.
			FHostWorld& MakeWorld(Host::EWorldType Type = Host::EWorldType::PIE, bool bWithWindow = true)
			{
				const Host::FHostSubsystemClass Class =
					Host::FHostOrvixLinkSubsystem::MakeClass({bWithWindow ? &PlayWindow : nullptr, FFakeTalentVideo::Factory(Feed)});
				Worlds.push_back(std::make_unique<FHostWorld>(Type, std::span(&Class, 1)));
				if (Type != Host::EWorldType::Editor)
				{
					Worlds.back()->CreatePlayerController();
				}
				return *Worlds.back();
			}

			// FindSubsystem's result is dereferenced unchecked, so call this only on Game or PIE
			// worlds, the only types that get the subsystem.
			static FOrvixPlayDirector& DirectorOf(FHostWorld& World)
			{
				return World.FindSubsystem<Host::FHostOrvixLinkSubsystem>()->GetDirector();
			}

			// Play begins and the first frame binds the tracking port.
			void BeginPlay(FHostWorld& World)
			{
				World.BeginPlay();
				Frame(World);
			}

			// One engine frame: actors, then subsystems.
			void Frame(FHostWorld& World)
			{
				// The manual frame counter moves once per frame. Actors and then subsystems tick
				// at a fixed 1/60 s.
				Frames.Advance();
				World.TickActors(1.0f / 60.0f);
				World.TickSubsystems(1.0f / 60.0f);
			}

			// Only the id and the base's first coordinate are set; every other field keeps the
			// datagram's default. A BaseX of 1.0 places the card 100 units along X, so 3.0 places
			// it at 300.
			void SendTalent(uint8_t TalentId, double BaseX = 1.0)
			{
				Host::FOrvixTalentDatagram Datagram;
				Datagram.TalentId = TalentId;
				Datagram.Base[0] = BaseX;
				Testing::FLoopbackSender(Settings.Values.Port).Send(Host::EncodeOrvixTalent(Datagram));
			}

			// Reads the card actors straight from the world rather than from the director's
			// roster, so tests can compare the two.
			static std::vector<std::shared_ptr<FHostTalentCard>> CardsOf(const FHostWorld& World)
			{
				return World.GetActorsOfClass<FHostTalentCard>();
			}

			// Pose ages move only through Advance, so a test can land exactly on the two-second
			// hiding point.
			FManualClock Clock;
			FManualFrameCounter Frames;
			Testing::FTestSettings Settings;
			FOrvixLinkHub Hub{Settings};
			std::shared_ptr<FFakeTalentFeed> Feed = std::make_shared<FFakeTalentFeed>();
			Host::FHostPlayWindow PlayWindow;
			std::vector<std::unique_ptr<FHostWorld>> Worlds;
		};
	}

	// Only Game and PIE are supported. The table is checked against the static test, and then
	// through real worlds: an Editor world gets no subsystem at all, while a Game world does.
	TEST_F(FOrvixPlayDirectorTest, LivesInPlayInEditorAndGameWorldsOnly)
	{
		struct FCase
		{
			EOrvixWorldType Type;
			bool bSupported;
		};
		const FCase Cases[] = {
			{EOrvixWorldType::None, false},
			{EOrvixWorldType::Game, true},
			{EOrvixWorldType::Editor, false},
			{EOrvixWorldType::PIE, true},
			{EOrvixWorldType::EditorPreview, false},
			{EOrvixWorldType::GamePreview, false},
			{EOrvixWorldType::GameRPC, false},
			{EOrvixWorldType::Inactive, false},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(static_cast<int>(Case.Type));
			EXPECT_EQ(FOrvixPlayDirector::DoesSupportWorldType(Case.Type), Case.bSupported);
		}
		EXPECT_EQ(MakeWorld(Host::EWorldType::Editor).FindSubsystem<Host::FHostOrvixLinkSubsystem>(), nullptr);
		EXPECT_NE(MakeWorld(Host::EWorldType::Game).FindSubsystem<Host::FHostOrvixLinkSubsystem>(), nullptr);
	}

	// A camera already in the level is adopted. It becomes the hub's active camera and the
	// controller's view target, and no second camera of that class appears after BeginPlay.
	TEST_F(FOrvixPlayDirectorTest, TheLevelsCameraBecomesActiveAndTheViewWithoutASpawn)
	{
		FHostWorld& World = MakeWorld();
		const auto Camera = World.SpawnActor<FHostOrvixCamera>("StudioCamera", FTransform::Identity());
		World.BeginPlay();

		EXPECT_EQ(Hub.ActiveCamera.Get(), &Camera->GetLogic());
		EXPECT_EQ(World.GetHostPlayerController()->GetViewTarget(), Camera.get());
		EXPECT_EQ(World.GetActorsOfClass<FHostOrvixCamera>().size(), 1u);
	}

	// With auto-spawn on and no camera in the level, BeginPlay spawns one at exactly the identity
	// transform (tolerance 0) and cuts to it with zero blend time. EndPlay marks it pending kill,
	// after which the hub's reference reads invalid.
	TEST_F(FOrvixPlayDirectorTest, WithoutACameraOneIsSpawnedForThePlayOnly)
	{
		FHostWorld& World = MakeWorld();
		World.BeginPlay();

		const auto Cameras = World.GetActorsOfClass<FHostOrvixCamera>();
		ASSERT_EQ(Cameras.size(), 1u);
		EXPECT_EQ(Cameras[0]->GetName(), "OrvixCamera_Auto");
		EXPECT_TRUE(Cameras[0]->GetActorTransform().Equals(FTransform::Identity(), 0.0));
		EXPECT_EQ(Hub.ActiveCamera.Get(), &Cameras[0]->GetLogic());
		EXPECT_EQ(World.GetHostPlayerController()->GetViewTarget(), Cameras[0].get());
		EXPECT_EQ(World.GetHostPlayerController()->LastTransition.BlendTime, 0.0f);
		EXPECT_TRUE(Cameras[0]->IsTransient()) << "never saved with the level";
		EXPECT_TRUE(Cameras[0]->IgnoresOverlaps()) << "spawned where asked, whatever is there";
		EXPECT_TRUE(Cameras[0]->bCanEverTick);
		EXPECT_EQ(Cameras[0]->TickGroup, Host::ETickGroup::PrePhysics) << "placed before physics and attachments read it";

		World.EndPlay();
		// Held here, the camera object lives on; it has ended with the Play all the same.
		EXPECT_TRUE(Cameras[0]->IsPendingKill());
		EXPECT_FALSE(Hub.ActiveCamera.IsValid()) << "the reference reads empty once its camera is gone";
	}

	// A plain actor already holds the auto camera's name, so the spawned camera is named with the
	// suffix "_1".
	TEST_F(FOrvixPlayDirectorTest, AnotherObjectWithTheAutoCamerasNameGetsAUniqueOne)
	{
		FHostWorld& World = MakeWorld();
		World.SpawnActor<Host::FHostActor>("OrvixCamera_Auto", FTransform::Identity());
		World.BeginPlay();

		const auto Cameras = World.GetActorsOfClass<FHostOrvixCamera>();
		ASSERT_EQ(Cameras.size(), 1u);
		EXPECT_EQ(Cameras[0]->GetName(), "OrvixCamera_Auto_1");
		EXPECT_EQ(Hub.ActiveCamera.Get(), &Cameras[0]->GetLogic());
	}

	// The earlier world stays alive and keeps its camera. Even so, a later Play with auto-spawn
	// off empties the hub's active camera and spawns none of its own.
	TEST_F(FOrvixPlayDirectorTest, AutoSpawnOffClearsTheCameraOfAnEarlierPlay)
	{
		FHostWorld& Earlier = MakeWorld();
		Earlier.SpawnActor<FHostOrvixCamera>("StudioCamera", FTransform::Identity());
		Earlier.BeginPlay();
		ASSERT_TRUE(Hub.ActiveCamera.IsValid());

		Settings.Values.bAutoSpawnCamera = false;
		FHostWorld& Later = MakeWorld();
		Later.BeginPlay();
		EXPECT_FALSE(Hub.ActiveCamera.IsValid());
		EXPECT_TRUE(Later.GetActorsOfClass<FHostOrvixCamera>().empty());
	}

	// Output starts only when bSendNdi is on and the world has a play window, and EndPlay stops it
	// in every case. Each case builds its own world, which stays in Worlds while the later cases
	// run.
	TEST_F(FOrvixPlayDirectorTest, PictureOutputStartsOnlyWithSendNdiAndAGameViewport)
	{
		struct FCase
		{
			const char* Name;
			bool bSendNdi;
			bool bWithWindow;
			bool bStarted;
		};
		const FCase Cases[] = {
			{"SendNdiOn", true, true, true},
			{"SendNdiOff", false, true, false},
			{"NoViewport", true, false, false},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			FCapturingLogSink Log;
			Settings.Values.bSendNdi = Case.bSendNdi;
			FHostWorld& World = MakeWorld(Host::EWorldType::PIE, Case.bWithWindow);
			World.BeginPlay();
			EXPECT_EQ(DirectorOf(World).HasStartedOutput(), Case.bStarted);
			// This hub's sender has no engine, so a start shows as its warning.
			EXPECT_EQ(HasLineContaining(Log, "NDI not started"), Case.bStarted);
			World.EndPlay();
			EXPECT_FALSE(DirectorOf(World).HasStartedOutput());
		}
	}

	// A talent announced after Play gets its card in the very frame its datagram is read. The
	// roster maps id 2 to the card's logic, the fake video is made once under the talent's name,
	// and the card shows the feed's 64 x 64 frame. A further frame adds no second card.
	TEST_F(FOrvixPlayDirectorTest, AnnouncedTalentGetsOneCardStartedAndShownInThatFrame)
	{
		FHostWorld& World = MakeWorld();
		World.BeginPlay();
		// An extra frame with nothing sent shows that cards come only from announcements.
		Frame(World);
		EXPECT_TRUE(CardsOf(World).empty());

		SendTalent(2);
		Frame(World);
		const auto& Roster = DirectorOf(World).GetTalentCards();
		ASSERT_EQ(Roster.size(), 1u);
		ASSERT_EQ(Roster.count(2), 1u);
		const auto Cards = CardsOf(World);
		ASSERT_EQ(Cards.size(), 1u);
		EXPECT_EQ(Roster.at(2).Get(), &Cards[0]->GetLogic());
		EXPECT_TRUE(Cards[0]->IsTransient());
		EXPECT_EQ(Feed->Events, (std::vector<std::string>{"make (Orvix Talent 2)"}));
		EXPECT_FALSE(Cards[0]->IsHidden());
		EXPECT_EQ(Cards[0]->GetStatus(), "Showing the talent (64 x 64)");

		Frame(World);
		EXPECT_EQ(CardsOf(World).size(), 1u);
	}

	// A card must ignore overlaps and must not collide, make overlap events or affect navigation.
	// It is movable and casts a visible shadow. Its picture uses sRGB, bilinear filtering and edge
	// clamping, and is never streamed.
	TEST_F(FOrvixPlayDirectorTest, ACardIsAMovableLitPlaneWithAClampedSrgbPicture)
	{
		FHostWorld& World = MakeWorld();
		BeginPlay(World);
		SendTalent(1);
		Frame(World);
		const auto Card = CardsOf(World).at(0);
		EXPECT_TRUE(Card->IgnoresOverlaps());
		EXPECT_STREQ(FTalentCardPlacement::PlaneMeshPath, "/Engine/BasicShapes/Plane.Plane") << "the 100-unit plane";

		const FTalentCardComponentSetup& Plane = Card->GetComponentSetup();
		EXPECT_TRUE(Plane.bMovable);
		EXPECT_FALSE(Plane.bCollides);
		EXPECT_FALSE(Plane.bGeneratesOverlapEvents);
		EXPECT_TRUE(Plane.bCastsShadow);
		EXPECT_FALSE(Plane.bCastsHiddenShadow);
		EXPECT_TRUE(Plane.bVisibleInReflectionCaptures);
		EXPECT_FALSE(Plane.bAffectsNavigation);

		ASSERT_NE(Card->GetPicture(), nullptr);
		const FTalentTextureSetup& Picture = Card->GetPicture()->GetSetup();
		EXPECT_TRUE(Picture.bSrgb);
		EXPECT_TRUE(Picture.bBilinearFilter);
		EXPECT_TRUE(Picture.bClampToEdge);
		EXPECT_TRUE(Picture.bNeverStreamed);
	}

	// Ids 5 and 0 fall outside 1 to 4. The receiver still stores the pose, as GetTalent(5) shows,
	// but the director makes no card and no roster entry for either id.
	TEST_F(FOrvixPlayDirectorTest, TalentNumbersOutsideOneToFourGetNoCard)
	{
		FHostWorld& World = MakeWorld();
		BeginPlay(World);
		SendTalent(5);
		SendTalent(0);
		Frame(World);
		FOrvixTalentPose Pose;
		ASSERT_TRUE(Hub.Receiver.GetTalent(5, Pose));
		EXPECT_TRUE(CardsOf(World).empty());
		EXPECT_TRUE(DirectorOf(World).GetTalentCards().empty());
	}

	// The feed publishes again before each frame, so the card hides because of the pose's age and
	// not because its video went stale. After hiding, the card actor and its roster entry remain,
	// and a fresh datagram shows the card again.
	TEST_F(FOrvixPlayDirectorTest, TalentShowsUntilItsPoseIsTwoSecondsOldAndTheCardStays)
	{
		FHostWorld& World = MakeWorld();
		BeginPlay(World);
		SendTalent(1);
		Frame(World);
		const auto Card = CardsOf(World).at(0);
		EXPECT_FALSE(Card->IsHidden());

		// At 1.9 s the pose is under the two-second limit, so the card still shows.
		Clock.Advance(1.9);
		Feed->Publish(64, 64);
		Frame(World);
		EXPECT_FALSE(Card->IsHidden());

		// Another 0.1 s makes the pose 2.0 s old, which is enough to hide the card.
		Clock.Advance(0.1);
		Feed->Publish(64, 64);
		Frame(World);
		EXPECT_TRUE(Card->IsHidden());
		EXPECT_EQ(CardsOf(World).size(), 1u);
		EXPECT_EQ(DirectorOf(World).GetTalentCards().size(), 1u);

		SendTalent(1);
		Frame(World);
		EXPECT_FALSE(Card->IsHidden());
	}

	// bShowTalent controls only whether new cards are made and whether cards are shown. While it
	// is off, talent 1 gets no card. Once it is on, a card appears. When it is off again, the
	// existing card hides but still follows its pose: base X 3.0 moves it to 300. Talent 3 gets no
	// card.
	TEST_F(FOrvixPlayDirectorTest, ShowTalentOffSpawnsNothingButExistingCardsKeepFollowing)
	{
		Settings.Values.bShowTalent = false;
		FHostWorld& World = MakeWorld();
		BeginPlay(World);
		SendTalent(1);
		Frame(World);
		EXPECT_TRUE(CardsOf(World).empty());

		Settings.Values.bShowTalent = true;
		// No datagram is sent this frame, so the card is made from the pose received while showing
		// was off.
		Frame(World);
		const auto Card = CardsOf(World).at(0);

		Settings.Values.bShowTalent = false;
		SendTalent(1, 3.0);
		Frame(World);
		EXPECT_TRUE(Card->IsHidden());
		EXPECT_NEAR(Card->GetActorTransform().Translation.X, 300.0, 1e-6);
		SendTalent(3);
		Frame(World);
		EXPECT_EQ(CardsOf(World).size(), 1u);
	}

	// A card's pose is turned by the camera's OriginYaw and then moved by its OriginOffset.
	// Worked: the centre (100, 0, 90), turned 90 degrees about Z, becomes (0, 100, 90), and adding
	// (1000, -200, 30) gives (1000, -100, 120). The width axis +X turns to +Y, and the face axis
	// +Y turns to -X.
	TEST_F(FOrvixPlayDirectorTest, CardsStandInTheActiveCamerasStageFrame)
	{
		FHostWorld& World = MakeWorld();
		const auto Camera = World.SpawnActor<FHostOrvixCamera>("StudioCamera", FTransform::Identity());
		Camera->OriginOffset = FVector(1000.0, -200.0, 30.0);
		Camera->OriginYaw = 90.0f;
		BeginPlay(World);
		// A card 1 m wide and 1.8 m high (a float on the wire) standing at 1 m along the host's X.
		SendTalent(1);
		Frame(World);
		// Checks the one card's centre to within 1e-5, and checks a scale of 1.8 on local Y, which
		// stretches the plane to the talent's height. Local X must point along the width axis and
		// local Z, the plane's normal, along the face axis.
		const auto ExpectCard = [&World](const FVector& Centre, const FVector& WidthAxis, const FVector& FaceAxis) {
			const FTransform Placed = CardsOf(World).at(0)->GetActorTransform();
			EXPECT_TRUE(Placed.Translation.Equals(Centre, 1e-5))
				<< Placed.Translation.X << " " << Placed.Translation.Y << " " << Placed.Translation.Z;
			EXPECT_TRUE(Placed.Scale3D.Equals(FVector(1.0, 1.8, 1.0), 1e-6));
			EXPECT_TRUE(Placed.Rotation.RotateVector(FVector(1.0, 0.0, 0.0)).Equals(WidthAxis, 1e-6));
			EXPECT_TRUE(Placed.Rotation.RotateVector(FVector(0.0, 0.0, 1.0)).Equals(FaceAxis, 1e-6));
		};
		// Its centre (100, 0, 90) turned 90 degrees and moved by the origin offset.
		ExpectCard(FVector(1000.0, -100.0, 120.0), FVector(0.0, 1.0, 0.0), FVector(-1.0, 0.0, 0.0));

		// Without an active camera the poses are world placements.
		World.DestroyActor(*Camera);
		// With the camera gone, the next frame places the card again, and the unturned centre
		// (100, 0, 90) comes back.
		Frame(World);
		ExpectCard(FVector(100.0, 0.0, 90.0), FVector(1.0, 0.0, 0.0), FVector(0.0, 1.0, 0.0));
	}

	// A card destroyed by something other than the director is replaced in the next frame. The
	// roster entry for talent 1 then points at the new card's logic.
	TEST_F(FOrvixPlayDirectorTest, ACardDestroyedFromOutsideIsSpawnedAgain)
	{
		FHostWorld& World = MakeWorld();
		BeginPlay(World);
		SendTalent(1);
		Frame(World);
		World.DestroyActor(*CardsOf(World).at(0));
		Frame(World);
		ASSERT_EQ(CardsOf(World).size(), 1u);
		EXPECT_EQ(DirectorOf(World).GetTalentCards().at(1).Get(), &CardsOf(World).at(0)->GetLogic());
	}

	// Before BeginPlay the receiver is unbound (port 0), so the first datagram is not received and
	// no card appears. The first frame of Play binds the port but still makes no card, because
	// that datagram was never read. EndPlay empties the roster.
	TEST_F(FOrvixPlayDirectorTest, NothingHappensBeforePlayAndTeardownForgetsTheCards)
	{
		FHostWorld& World = MakeWorld();
		SendTalent(1);
		Frame(World);
		EXPECT_EQ(Hub.Receiver.GetBoundPort(), 0);
		EXPECT_TRUE(CardsOf(World).empty());

		World.BeginPlay();
		Frame(World);
		ASSERT_EQ(DirectorOf(World).GetTalentCards().size(), 0u);
		SendTalent(1);
		Frame(World);
		ASSERT_EQ(DirectorOf(World).GetTalentCards().size(), 1u);
		World.EndPlay();
		EXPECT_TRUE(DirectorOf(World).GetTalentCards().empty());
		// The fake feed records each drop, so the last event shows that talent 1's video was
		// released at teardown.
		EXPECT_EQ(Feed->Events.back(), "drop (Orvix Talent 1)");
	}
}

/*
 * Drives a host engine, a Live Link source and a recording client to check what the publisher
 * pushes. Subjects are named per camera and per talent. Static data goes once per subject, and
 * again when focus or aspect support or the filmback changes. A frame goes only for each new
 * datagram, talents are removed once hidden or stale, and the source reports a status text. Most
 * tests hand datagrams straight to the hub's receiver at the manual clock's time, then tick the
 * engine with FrameAt so the source publishes. The last test publishes from its own game thread
 * while loopback datagrams arrive, and checks shutdown.
 */
#include "Core/LiveLink/OrvixLiveLinkPublisher.h"

#include "Core/Cluster/ClusterNode.h"
#include "Core/LiveLink/LiveLinkSubjects.h"
#include "Core/Platform/ManualTime.h"
#include "Core/Talent/TalentCardPlacement.h"
#include "Host/Engine/HostEngine.h"
#include "Host/LiveLink/HostLiveLinkClient.h"
#include "Host/LiveLink/HostLiveLinkSource.h"
#include "Host/Tracking/TrackingDatagrams.h"
#include "Host/World/HostCineCamera.h"
#include "Host/World/HostOrvixCamera.h"
#include "Support/Loopback.h"
#include "Support/TestSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace Orvix
{
	namespace
	{
		constexpr const char* Camera1 = "Orvix Camera 1";

		class FOrvixLiveLinkPublisherTest : public testing::Test
		{
		protected:
			// Gives each test a free UDP port of its own, so the receiver that the source binds on
			// the first frame does not meet another socket.
			void SetUp() override { Settings.Values.Port = Testing::FindFreeUdpPort(); }

			// One engine frame at an exact clock time (seconds after the start).
			void FrameAt(double Seconds)
			{
				// The 1000 s base matches the clock's start, so FrameAt(0.02) sets the clock to
				// 1000.02 s; the engine step stays 0.016 s whatever the gap between calls.
				Clock.Set(1000.0 + Seconds);
				Engine.Tick(0.016f);
			}

			// As the receiver takes a datagram in at the clock's time.
			template <typename FBytes>
			void Receive(const FBytes& Bytes)
			{
				// Skips the socket: the bytes go straight to the receiver's handler with a fixed
				// sender address, at whatever time the clock holds now.
				Engine.GetHub().Receiver.HandleDatagram(Bytes.data(), static_cast<int32_t>(Bytes.size()), 0x7F000001);
			}

			// Focus 0 is the case the tests treat as carrying no focus; other focus values come
			// out times 100, so 2.5 is published as 250.
			void ReceiveNative(uint8_t CameraId, float Focus = 0.0f, float Aspect = 16.0f / 9.0f)
			{
				Host::FOrvixCameraDatagram Datagram;
				Datagram.CameraId = CameraId;
				Datagram.Position[0] = 1.0;
				Datagram.Position[1] = 2.0;
				Datagram.Orientation[0] = 0.3f;
				Datagram.Orientation[3] = 0.95f;
				Datagram.Focus = Focus;
				Datagram.Aspect = Aspect;
				Receive(Host::EncodeOrvixCamera(Datagram));
			}

			// With default settings a FreeD focus is not published at all, whatever its value;
			// only a focus unit set in the settings turns it on.
			void ReceiveFreeD(uint8_t CameraId, uint32_t Focus = 0)
			{
				Host::FFreeDMessage Message;
				Message.CameraId = CameraId;
				Message.Pan = 30 * 32768;
				Message.X = 6400;
				Message.Zoom = 30000;
				Message.Focus = Focus;
				Receive(Host::EncodeFreeD(Message));
			}

			// A datagram with bVisible false is how the host hides a talent, which removes its
			// subject at once.
			void ReceiveTalent(uint8_t TalentId, bool bVisible = true)
			{
				Host::FOrvixTalentDatagram Datagram;
				Datagram.TalentId = TalentId;
				Datagram.bVisible = bVisible;
				Datagram.Base[0] = 2.0;
				Receive(Host::EncodeOrvixTalent(Datagram));
			}

			// A missing subject fails the test but returns an empty FSubject, so the caller's
			// later expectations still run instead of reading through end().
			Host::FHostLiveLinkClient::FSubject Subject(const std::string& Name) const
			{
				const auto Subjects = Client.GetSubjects();
				const auto Found = Subjects.find(Name);
				EXPECT_NE(Found, Subjects.end()) << Name << " is not published";
				return Found != Subjects.end() ? Found->second : Host::FHostLiveLinkClient::FSubject();
			}

			FManualClock Clock{1000.0};
			Testing::FTestSettings Settings;
			// Members are built in declaration order: the settings exist before the engine that
			// takes them, and the engine and client exist before the source that takes both.
			Host::FHostEngine Engine{Settings};
			Host::FHostLiveLinkClient Client;
			Host::FHostLiveLinkSource Source{Engine, Client};
		};
	}

	TEST_F(FOrvixLiveLinkPublisherTest, NativeCameraCarriesWhatTheCameraAppliesInItsStageFrame)
	{
		Host::FHostWorld& World = Engine.CreateWorld(Host::EWorldType::Editor);
		auto Camera = World.SpawnActor<Host::FHostOrvixCamera>("OrvixCamera", FTransform::Identity());
		// OriginOffset and OriginYaw give the camera a stage frame, so the published transform
		// must be the actor's transform after that frame has been applied.
		Camera->OriginOffset = FVector(0.0, 0.0, 50.0);
		Camera->OriginYaw = 90.0f;
		Engine.GetHub().ActiveCamera = Host::FHostOrvixCamera::MakeWeakRef(Camera);

		FrameAt(0.0);
		ReceiveNative(1, 2.5f, 2.0f);
		FrameAt(0.02);

		const auto Published = Subject(Camera1);
		EXPECT_EQ(Published.Role, EOrvixLiveLinkRole::Camera);
		EXPECT_TRUE(Published.StaticData.bIsFieldOfViewSupported);
		EXPECT_TRUE(Published.StaticData.bIsAspectRatioSupported);
		EXPECT_TRUE(Published.StaticData.bIsFocalLengthSupported);
		EXPECT_TRUE(Published.StaticData.bIsFocusDistanceSupported);
		const Host::FHostCineCamera& Lens = *Camera->GetCineCamera();
		EXPECT_EQ(Published.StaticData.FilmBackWidth, Lens.Filmback.SensorWidth);
		EXPECT_EQ(Published.StaticData.FilmBackHeight, Lens.Filmback.SensorHeight);
		// 18 is the 36 mm filmback width divided by the 2.0 aspect sent above.
		EXPECT_EQ(Published.StaticData.FilmBackHeight, 18.0f);

		const FOrvixLiveLinkFrameData& Frame = Published.LastFrame;
		EXPECT_TRUE(Frame.Transform.Equals(Camera->GetActorTransform(), 1e-9));
		EXPECT_EQ(Frame.FocalLength, Lens.CurrentFocalLength);
		EXPECT_EQ(Frame.FocusDistance, Lens.FocusSettings.ManualFocusDistance);
		EXPECT_EQ(Frame.FocusDistance, 250.0f);
		EXPECT_EQ(Frame.AspectRatio, 2.0f);
		// The datagram arrived while the clock read 1000 s, before the frame at 1000.02 s.
		EXPECT_EQ(Frame.WorldTime, 1000.0) << "the receive time, not the frame's";
	}

	TEST_F(FOrvixLiveLinkPublisherTest, FreeDCarriesNoAspectAndNoFocusWithTheDefaultLens)
	{
		FrameAt(0.0);
		ReceiveFreeD(1, 5000);
		FrameAt(0.02);
		const auto Published = Subject(Camera1);
		EXPECT_TRUE(Published.StaticData.bIsFieldOfViewSupported);
		EXPECT_TRUE(Published.StaticData.bIsFocalLengthSupported);
		EXPECT_FALSE(Published.StaticData.bIsAspectRatioSupported);
		EXPECT_FALSE(Published.StaticData.bIsFocusDistanceSupported);
		EXPECT_EQ(Published.StaticData.FilmBackWidth, 36.0f);
		EXPECT_EQ(Published.StaticData.FilmBackHeight, 20.25f);
		FOrvixCameraPose Pose;
		ASSERT_TRUE(Engine.GetHub().Receiver.GetLatest(1, Pose));
		EXPECT_TRUE(Published.LastFrame.Transform.Equals(FTransform(Pose.Rotation, Pose.Location), 1e-9)) << "no camera: no stage frame";
	}

	TEST_F(FOrvixLiveLinkPublisherTest, StaticDataOncePerSubjectAndAFrameOnlyForEachNewDatagram)
	{
		// The second frame after each pair has nothing new and must push nothing, so five rounds
		// give five frame pushes per camera and a single static push.
		FrameAt(0.0);
		for (int Index = 1; Index <= 5; ++Index)
		{
			ReceiveNative(1);
			ReceiveNative(2);
			FrameAt(0.02 * Index);
			FrameAt(0.02 * Index + 0.01); // nothing new
		}
		for (const char* Name : {"Orvix Camera 1", "Orvix Camera 2"})
		{
			SCOPED_TRACE(Name);
			EXPECT_EQ(Subject(Name).StaticPushes, 1);
			EXPECT_EQ(Subject(Name).FramePushes, 5);
		}
		EXPECT_EQ(Client.GetOrphanFrames(), 0);
	}

	// One way of changing what a subject supports, with the static data expected after it.
	struct FStaticChangeCase
	{
		const char* Name;
		void (*Change)(FOrvixLiveLinkPublisherTest& Test);
		bool bAspect;
		bool bFocus;
		float FilmBackHeight;
	};

	// Plain function pointers outside the class cannot reach protected members, so this subclass
	// makes them public; each case casts the fixture reference back to this type.
	class FOrvixLiveLinkStaticChangeTest : public FOrvixLiveLinkPublisherTest, public testing::WithParamInterface<FStaticChangeCase>
	{
	public:
		// The fixture's helpers, for the cases' changes.
		using FOrvixLiveLinkPublisherTest::FrameAt;
		using FOrvixLiveLinkPublisherTest::ReceiveFreeD;
		using FOrvixLiveLinkPublisherTest::ReceiveNative;
		using FOrvixLiveLinkPublisherTest::Settings;
	};

	TEST_P(FOrvixLiveLinkStaticChangeTest, StaticDataGoesAgainWithTheLatestFrame)
	{
		// The datagram goes in before the first frame, so that frame already publishes the subject
		// with its first static data.
		ReceiveFreeD(1, 5000);
		FrameAt(0.0);
		ASSERT_EQ(Subject(Camera1).StaticPushes, 1);

		GetParam().Change(*this);
		FrameAt(0.02);
		const auto Published = Subject(Camera1);
		EXPECT_EQ(Published.StaticPushes, 2);
		// FramesSinceStatic is counted from the latest static push, so 1 means the current frame
		// was pushed once after it.
		EXPECT_EQ(Published.FramesSinceStatic, 1) << "the frame goes again after new static data";
		EXPECT_EQ(Published.StaticData.bIsAspectRatioSupported, GetParam().bAspect);
		EXPECT_EQ(Published.StaticData.bIsFocusDistanceSupported, GetParam().bFocus);
		EXPECT_EQ(Published.StaticData.FilmBackHeight, GetParam().FilmBackHeight);
		EXPECT_EQ(Published.LastFrame.FocusDistance > 0.0f, GetParam().bFocus);
	}

	// With focus 3 and the default aspect, native data supports both aspect and focus, and the
	// height stays 20.25. With aspect 1.5 and no focus, the height becomes 36 / 1.5 = 24 and focus
	// stays unsupported. Each instance is named after its Name field.
	INSTANTIATE_TEST_SUITE_P(Changes, FOrvixLiveLinkStaticChangeTest,
		testing::Values(FStaticChangeCase{"FreeDFocusUnitsSetOnTheLens",
							[](FOrvixLiveLinkPublisherTest& Test) {
								auto& Rig = static_cast<FOrvixLiveLinkStaticChangeTest&>(Test);
								// A FreeD focus unit turns focus support on; aspect stays
								// unsupported and the height stays 36 / (16/9) = 20.25.
								Rig.Settings.Values.FreeDFocusUnits = "MillimetresTimes10";
								Rig.FrameAt(0.01); // the receiver takes the new lens
								Rig.ReceiveFreeD(1, 5000);
							},
							false, true, 20.25f},
			FStaticChangeCase{"NativeTakesOverWithFocus",
				[](FOrvixLiveLinkPublisherTest& Test) { static_cast<FOrvixLiveLinkStaticChangeTest&>(Test).ReceiveNative(1, 3.0f); }, true,
				true, 20.25f},
			FStaticChangeCase{"NativeAspectChangesTheFilmback",
				[](FOrvixLiveLinkPublisherTest& Test) { static_cast<FOrvixLiveLinkStaticChangeTest&>(Test).ReceiveNative(1, 0.0f, 1.5f); },
				true, false, 24.0f}),
		[](const testing::TestParamInfo<FStaticChangeCase>& Info) { return std::string(Info.param.Name); });

	// Focus support, once gained, stays: the later datagram with focus 0 keeps the last focus sent
	// (2.0, published as 200), and it causes no third static push.
	TEST_F(FOrvixLiveLinkPublisherTest, NativeWithoutFocusKeepsTheLastFocusItSent)
	{
		FrameAt(0.0);
		ReceiveNative(1);
		FrameAt(0.02);
		EXPECT_FALSE(Subject(Camera1).StaticData.bIsFocusDistanceSupported);
		ReceiveNative(1, 2.0f);
		FrameAt(0.04);
		ReceiveNative(1);
		FrameAt(0.06);
		EXPECT_TRUE(Subject(Camera1).StaticData.bIsFocusDistanceSupported);
		EXPECT_EQ(Subject(Camera1).LastFrame.FocusDistance, 200.0f);
		EXPECT_EQ(Subject(Camera1).StaticPushes, 2);
	}

	TEST_F(FOrvixLiveLinkPublisherTest, TalentsAppearWhileSentVisibleAndGoAfterwards)
	{
		Settings.Values.bFlipTalentHorizontal = true;
		FrameAt(0.0);
		ReceiveTalent(2);
		FrameAt(0.02);
		const auto Published = Subject("Orvix Talent 2");
		EXPECT_EQ(Published.Role, EOrvixLiveLinkRole::Transform);
		FOrvixTalentPose Pose;
		ASSERT_TRUE(Engine.GetHub().Receiver.GetTalent(2, Pose));
		// The expected card is placed from the receiver's own pose with an identity frame, and
		// true is passed for the flip set above.
		EXPECT_TRUE(Published.LastFrame.Transform.Equals(FTalentCardPlacement::Compute(Pose, FTransform::Identity(), true, false), 1e-9))
			<< "the card's transform";

		// The pose arrived while the clock read 1000.0, so here it is 1.99 s old and still listed;
		// at 2.0 s it is dropped.
		FrameAt(1.99);
		EXPECT_EQ(Client.GetSubjects().count("Orvix Talent 2"), 1u);
		FrameAt(2.0);
		EXPECT_EQ(Client.GetSubjects().count("Orvix Talent 2"), 0u) << "a pose 2.0 s old counts as not sent";

		ReceiveTalent(2);
		FrameAt(2.02);
		EXPECT_EQ(Subject("Orvix Talent 2").StaticPushes, 1) << "back, with new static data";
		ReceiveTalent(2, false);
		FrameAt(2.04);
		EXPECT_EQ(Client.GetSubjects().count("Orvix Talent 2"), 0u) << "hidden by the host";
		const std::vector<std::string> Events = Client.GetEvents();
		EXPECT_EQ(std::count(Events.begin(), Events.end(), "remove Orvix Talent 2"), 2);
	}

	TEST_F(FOrvixLiveLinkPublisherTest, StatusIsTheCameraStatusAndOffWhenSwitchedOff)
	{
		Host::FHostWorld& World = Engine.CreateWorld(Host::EWorldType::Editor);
		auto Camera = World.SpawnActor<Host::FHostOrvixCamera>("OrvixCamera", FTransform::Identity());
		FrameAt(0.0);
		ReceiveNative(1);
		ReceiveTalent(1);
		FrameAt(1.0);
		EXPECT_EQ(Source.GetStatus(), Camera->GetStatus());
		// rfind at position 0 only tests that the status starts with this text; whatever follows
		// the packet count is left free.
		EXPECT_EQ(Source.GetStatus().rfind("Following Orvix camera 1 (exact) - 1 packets", 0), 0u) << Source.GetStatus();

		Settings.Values.bPublishLiveLink = false;
		FrameAt(1.02);
		EXPECT_EQ(Source.GetStatus(), FOrvixLiveLinkPublisher::OffStatus);
		EXPECT_TRUE(Client.GetSubjects().empty()) << "nothing is listed while nothing is published";

		Settings.Values.bPublishLiveLink = true;
		ReceiveNative(1);
		FrameAt(1.04);
		EXPECT_EQ(Subject(Camera1).StaticPushes, 1) << "static data again once switched back on";
	}

	TEST_F(FOrvixLiveLinkPublisherTest, AnNDisplaySecondaryNodeLeavesItsSubjectsToTheEngine)
	{
		ReceiveNative(1);
		FrameAt(0.0);
		ASSERT_EQ(Client.GetSubjects().count(Camera1), 1u);

		// Joining as the primary keeps publishing; joining as a secondary node below drops every
		// subject and reports SecondaryNodeStatus instead.
		Engine.GetHub().JoinCluster(FOrvixClusterNode{"node_primary", true});
		ReceiveNative(1);
		FrameAt(0.02);
		EXPECT_EQ(Client.GetSubjects().count(Camera1), 1u) << "the primary publishes";

		Engine.GetHub().JoinCluster(FOrvixClusterNode{"node_left", false});
		FrameAt(0.04);
		EXPECT_TRUE(Client.GetSubjects().empty()) << "Live Link Over nDisplay gives it the primary's subjects";
		EXPECT_EQ(Source.GetStatus(), FOrvixLiveLinkPublisher::SecondaryNodeStatus);
	}

	TEST_F(FOrvixLiveLinkPublisherTest, PublishesFromThePluginsReceiverWithNothingElseInTheLevel)
	{
		FrameAt(0.0); // the source's poll binds the port
		EXPECT_EQ(Engine.GetHub().Receiver.GetBoundPort(), Settings.Values.Port);
		Testing::FLoopbackSender Sender(Settings.Values.Port);
		Sender.Send(Host::EncodeOrvixCamera(Host::FOrvixCameraDatagram()));
		// This test uses a real loopback socket: up to 2000 frames, 1 ms apart, give the datagram
		// time to arrive before the subject is checked.
		for (int Frame = 1; Frame < 2000 && Client.GetSubjects().empty(); ++Frame)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
			FrameAt(0.001 * Frame);
		}
		EXPECT_EQ(Client.GetSubjects().count(Camera1), 1u);
	}

	TEST(FOrvixLiveLinkPublisherShutdownTest, ShutdownWhileDatagramsArriveLetsGoAndPushesNothingAfter)
	{
		Testing::FTestSettings Settings;
		Settings.Values.Port = Testing::FindFreeUdpPort();
		Host::FHostLiveLinkClient Client;
		FOrvixLiveLinkPublisher Publisher(Client);
		std::atomic<bool> bStop{false};
		std::atomic<int64_t> Frames{0};

		// The game thread: its engine, the receiver and every push live on it.
		std::thread Game([&] {
			Host::FHostEngine Engine{Settings};
			while (!bStop.load())
			{
				Engine.Tick(0.001f);
				Publisher.Publish(Engine.GetHub().GetContext());
				Frames.fetch_add(1);
				std::this_thread::sleep_for(std::chrono::microseconds(200));
			}
		});
		std::thread Host([&] {
			Testing::FLoopbackSender Sender(Settings.Values.Port);
			// Id wraps around as a uint8_t; the modulo keeps the camera ids at 0 to 3 and the
			// talent ids at 1 to 3.
			for (uint8_t Id = 0; !bStop.load(); ++Id)
			{
				Host::FOrvixCameraDatagram Camera;
				Camera.CameraId = Id % 4;
				Sender.Send(Host::EncodeOrvixCamera(Camera));
				Host::FOrvixTalentDatagram Talent;
				Talent.TalentId = 1 + Id % 3;
				Sender.Send(Host::EncodeOrvixTalent(Talent));
				std::this_thread::sleep_for(std::chrono::microseconds(100));
			}
		});

		// One 30 s deadline bounds all three waits, so a stuck publisher fails the test instead of
		// hanging it.
		const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
		while (Client.GetSubjects().size() < 2 && std::chrono::steady_clock::now() < Deadline)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		EXPECT_GE(Client.GetSubjects().size(), 2u) << "frames were arriving";

		bool bLetGo = false;
		// RequestShutdown is called until it returns true; a false return only means it is tried
		// again.
		while (!bLetGo && std::chrono::steady_clock::now() < Deadline)
		{
			bLetGo = Publisher.RequestShutdown();
		}
		ASSERT_TRUE(bLetGo);
		const size_t EventsAtShutdown = Client.GetEvents().size();
		const int64_t FramesAtShutdown = Frames.load();
		while (Frames.load() < FramesAtShutdown + 20 && std::chrono::steady_clock::now() < Deadline)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		EXPECT_EQ(Client.GetEvents().size(), EventsAtShutdown) << "nothing pushed once let go";
		// Stopping comes only after the check, so the game thread kept publishing the whole time
		// it was being watched.
		bStop.store(true);
		Game.join();
		Host.join();
	}
}

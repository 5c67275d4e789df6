/*
 * Drives a tracked camera actor through the headless host engine, sending native and FreeD
 * datagrams over loopback UDP and checking its pose, its status line and the player view. The
 * fixture ties a manual clock, test settings and the engine together: each FrameAt sets the clock
 * and then ticks the engine once, so received times and status ages follow the clock exactly.
 * Tests cover the tracking delay, status refresh and staleness thresholds, port and settings
 * errors, and which camera takes the view in a playing world.
 */
#include "Core/Camera/OrvixTrackedCamera.h"

#include "Core/Platform/ManualTime.h"
#include "Core/Platform/StringFormat.h"
#include "Host/Engine/HostEngine.h"
#include "Host/Tracking/CameraShot.h"
#include "Host/World/HostOrvixCamera.h"
#include "Support/Loopback.h"
#include "Support/TestSettings.h"

#include <gtest/gtest.h>

#include <array>

namespace Orvix
{
	namespace
	{
		// The status expected once the receiver is bound to Port and nothing for the chosen camera
		// has arrived.
		std::string Listening(int32_t Port)
		{
			return Printf("Listening on UDP %d, nothing from Orvix yet. In Orvix: Virtual Production > Unreal Engine > "
						  "Send the program camera.",
				Port);
		}

		class FTrackedCameraTest : public testing::Test
		{
		protected:
			// Port is picked while the fixture's members are built, so the receiver and the
			// loopback sender use the same free port.
			void SetUp() override { Settings.Values.Port = Port; }

			// One engine frame at an exact clock time (seconds after the start).
			void FrameAt(double Seconds)
			{
				// Seconds counts from the clock's start value of 1000.0, e.g. FrameAt(1.05) sets
				// the clock to 1001.05; the engine always gets a fixed 0.016 s delta, so timings
				// in these tests come from the clock, not the delta.
				Clock.Set(1000.0 + Seconds);
				Engine.Tick(0.016f);
			}

			void SendNative(uint8_t CameraId, double X = 1.0, float FieldOfView = 60.0f)
			{
				// Only the camera number, X and the field of view vary; the tests expect X = 2.0
				// to show as 200 on the actor's X with a height of 150.
				Host::FCameraShot Shot;
				Shot.CameraId = CameraId;
				Shot.Position[0] = X;
				Shot.FieldOfView = FieldOfView;
				Sender.Send(Host::EncodeOrvixCamera(Host::MakeCameraDatagram(Shot)));
			}

			void SendFreeD(uint8_t CameraId)
			{
				Host::FCameraShot Shot;
				Shot.CameraId = CameraId;
				// Everything but the camera number is default, so the field of view the receiver
				// derives is read back instead of being fixed in a test.
				Sender.Send(Host::EncodeFreeD(Host::MakeFreeDMessage(Shot)));
			}

			std::shared_ptr<Host::FHostOrvixCamera> SpawnCamera(Host::FHostWorld& World, const char* Name = "OrvixCamera")
			{
				// Spawned at identity, so a camera that must not move can be compared with
				// FTransform::Identity().
				return World.SpawnActor<Host::FHostOrvixCamera>(Name, FTransform::Identity());
			}

			// A playing world whose first camera is the active one, as the play start leaves it.
			Host::FHostWorld& PlayWorld(std::shared_ptr<Host::FHostOrvixCamera>& OutActive)
			{
				// The player controller is made before the camera, and the hub's active camera is
				// set directly.
				Host::FHostWorld& World = Engine.CreateWorld(Host::EWorldType::PIE);
				World.CreatePlayerController();
				OutActive = SpawnCamera(World, "Active");
				Engine.GetHub().ActiveCamera = Host::FHostOrvixCamera::MakeWeakRef(OutActive);
				return World;
			}

			// Member order matters: Engine is built from Settings, and Sender needs Port, so each
			// comes after what it uses.
			FManualClock Clock{1000.0};
			Testing::FTestSettings Settings;
			Host::FHostEngine Engine{Settings};
			int32_t Port = Testing::FindFreeUdpPort();
			Testing::FLoopbackSender Sender{Port};
		};
	}

	TEST_F(FTrackedCameraTest, StartsWaitingAndListensWithThePortAfterTheFirstTick)
	{
		auto Camera = SpawnCamera(Engine.CreateWorld(Host::EWorldType::Editor));
		// Before the first tick nothing listens yet.
		EXPECT_EQ(Camera->GetStatus(), "Waiting for Orvix");
		FrameAt(0.0);
		EXPECT_EQ(Camera->GetStatus(), Listening(Port));
	}

	TEST_F(FTrackedCameraTest, FollowingLineNamesCameraSourcePacketsAndFieldOfView)
	{
		auto Camera = SpawnCamera(Engine.CreateWorld(Host::EWorldType::Editor));
		FrameAt(0.0); // the first poll binds the port
		SendNative(1, 2.0, 60.0f);
		FrameAt(1.0);
		// The first native packet moves the camera at once.
		EXPECT_EQ(Camera->GetStatus(), "Following Orvix camera 1 (exact) - 1 packets - FOV 60.0");
		EXPECT_TRUE(Camera->GetActorTransform().Translation.Equals({200, 0, 150}, 1e-6));

		// FreeD for another number is stored; with CameraId 0 the camera that spoke last is shown.
		SendFreeD(3);
		FrameAt(2.0);
		FOrvixCameraPose Pose;
		ASSERT_TRUE(Engine.GetHub().Receiver.GetLatest(3, Pose));
		// Both formats count in the packet total, so the FreeD one makes two.
		EXPECT_EQ(
			Camera->GetStatus(), Printf("Following Orvix camera 3 (FreeD) - 2 packets - FOV %.1f", static_cast<double>(Pose.FieldOfView)));
	}

	TEST_F(FTrackedCameraTest, TrackingDelayHoldsThePoseBackAndIsNamedInTheStatus)
	{
		// 100 ms delay: the pose shown is the one that stood 100 ms before the current clock.
		Settings.Values.TrackingDelayMs = 100.0f;
		auto Camera = SpawnCamera(Engine.CreateWorld(Host::EWorldType::Editor));
		FrameAt(0.0);
		SendNative(1, 0.0);
		FrameAt(1.0);
		SendNative(1, 2.0);
		// Received at 1.05 s; 100 ms earlier the first pose (received at 1.0 s) still stood.
		FrameAt(1.05);
		EXPECT_TRUE(Camera->GetActorTransform().Translation.Equals({0, 0, 150}, 1e-6)) << Camera->GetActorTransform().Translation.X;
		// At 1.125 the delayed time is 1.025, halfway between the poses received at 1.0 (X 0) and
		// 1.05 (X 200), so X is 100.
		FrameAt(1.125);
		EXPECT_TRUE(Camera->GetActorTransform().Translation.Equals({100, 0, 150}, 1e-6)) << "halfway between the two";
		// At 1.6 the delayed time 1.5 is past the second pose, which stands alone.
		FrameAt(1.6);
		EXPECT_TRUE(Camera->GetActorTransform().Translation.Equals({200, 0, 150}, 1e-6));
		EXPECT_EQ(Camera->GetStatus(), "Following Orvix camera 1 (exact) - 2 packets - FOV 60.0 - tracking delay 100 ms");
	}

	TEST_F(FTrackedCameraTest, TrackingSettingsThatDoNotReadShowInTheStatus)
	{
		// The second entry has no colon, so the table is refused and the status names it.
		Settings.Values.FreeDLensTable = "0:18, 65535";
		auto Camera = SpawnCamera(Engine.CreateWorld(Host::EWorldType::Editor));
		FrameAt(0.0);
		SendFreeD(1);
		FrameAt(1.0);
		EXPECT_EQ(Camera->GetStatus(), "Tracking settings: FreeDLensTable: '65535' is not raw:mm (using the linear zoom mapping)");
		FOrvixCameraPose Pose;
		ASSERT_TRUE(Engine.GetHub().Receiver.GetLatest(1, Pose)) << "FreeD still follows, on the linear mapping";
	}

	TEST_F(FTrackedCameraTest, StatusIsRefreshedOnlyAfterMoreThanHalfASecond)
	{
		auto Camera = SpawnCamera(Engine.CreateWorld(Host::EWorldType::Editor));
		FrameAt(0.0);
		SendNative(1);
		// Only 0.5 s since the status was written at 0.0, which is not more than 0.5 s, so it
		// stays.
		FrameAt(0.5);
		EXPECT_EQ(Camera->GetStatus(), Listening(Port)) << "0.5 s is not more than 0.5 s";
		EXPECT_TRUE(Camera->GetActorTransform().Translation.Equals({100, 0, 150}, 1e-6)) << "the pose applies at once";
		// 0.5 + 1/64 = 0.515625 s, just over half a second, so the status is written anew.
		FrameAt(0.5 + 1.0 / 64.0);
		EXPECT_EQ(Camera->GetStatus(), "Following Orvix camera 1 (exact) - 1 packets - FOV 60.0");
	}

#if defined(__linux__)
	// A flood that makes the system drop datagrams is not a host that went quiet.
	TEST_F(FTrackedCameraTest, DroppedDatagramsAreSaidInsteadOfStoppedSending)
	{
		auto Camera = SpawnCamera(Engine.CreateWorld(Host::EWorldType::Editor));
		FrameAt(0.0);
		SendNative(1);
		// The first pose arrives at 0.1.
		FrameAt(0.1);
		// Far more than the receive buffer holds, then one more: the system tells its count with it.
		const std::array<uint8_t, 64> Noise{};
		for (int Index = 0; Index < 5000; ++Index)
		{
			Sender.Send(Noise);
		}
		// At 2.5 the pose is 2.4 s old; the last datagram, sent after this frame, carries the
		// dropped count.
		FrameAt(2.5);
		Sender.Send(Noise);
		// 3.1 - 0.1 = 3.0 s since the last camera.
		FrameAt(3.1);
		const std::string Flooded = Camera->GetStatus();
		EXPECT_EQ(Flooded.rfind("Tracking datagrams are being dropped (", 0), 0u) << Flooded;
		EXPECT_NE(Flooded.find(" so far): too many arrive (last camera 3 s ago)"), std::string::npos) << Flooded;
		// At 5.5 no drop has been seen for more than 2 s, so the line falls back to the stopped
		// one; 5.4 s shows as 5.
		FrameAt(5.5);
		EXPECT_EQ(Camera->GetStatus(), "Orvix stopped sending (last camera 5 s ago)") << "no drop for more than 2 s";
	}
#endif

	TEST_F(FTrackedCameraTest, StoppedLineAfterMoreThanTwoSecondsWithWholeSeconds)
	{
		auto Camera = SpawnCamera(Engine.CreateWorld(Host::EWorldType::Editor));
		FrameAt(0.0);
		SendNative(1);
		FrameAt(1.0);
		const FTransform Placed = Camera->GetActorTransform();
		// Exactly 2.0 s after the pose at 1.0, which is not yet stale.
		FrameAt(3.0);
		EXPECT_EQ(Camera->GetStatus(), "Following Orvix camera 1 (exact) - 1 packets - FOV 60.0") << "2.0 s is still fresh";
		// Only 0.25 s since the status was written at 3.0, so no refresh.
		FrameAt(3.25);
		EXPECT_EQ(Camera->GetStatus(), "Following Orvix camera 1 (exact) - 1 packets - FOV 60.0") << "no refresh yet";
		// 0.75 s since the last refresh, and 2.75 s old: stale, shown as 3 whole seconds, like
		// 3.75 s shown as 4 below.
		FrameAt(3.75);
		EXPECT_EQ(Camera->GetStatus(), "Orvix stopped sending (last camera 3 s ago)");
		FrameAt(4.75);
		EXPECT_EQ(Camera->GetStatus(), "Orvix stopped sending (last camera 4 s ago)");
		EXPECT_TRUE(Camera->GetActorTransform().Equals(Placed, 0.0)) << "the camera keeps the last pose";
	}

	TEST_F(FTrackedCameraTest, PortTakenShowsTheReceiverErrorAndTheCameraStays)
	{
		int32_t HeldPort = 0;
		// The port stays bound while Holder lives, so the receiver cannot bind it.
		const auto Holder = Testing::HoldUdpPort(HeldPort);
		Settings.Values.Port = HeldPort;
		auto Camera = SpawnCamera(Engine.CreateWorld(Host::EWorldType::Editor));
		FrameAt(0.0);
		EXPECT_EQ(Camera->GetStatus(),
			Printf("Could not listen on UDP port %d (another program uses it? Live Link's FreeD "
				   "source on the same port must be removed)",
				HeldPort));
		// A failed listen leaves the camera where it was spawned.
		EXPECT_TRUE(Camera->GetActorTransform().Equals(FTransform::Identity(), 0.0));
	}

	TEST_F(FTrackedCameraTest, CameraNumberThatNeverSpeaksKeepsListeningWhilePacketsCount)
	{
		// Only camera 1 sends while camera 2 is followed: packets are counted, the camera stays.
		Settings.Values.CameraId = 2;
		auto Camera = SpawnCamera(Engine.CreateWorld(Host::EWorldType::Editor));
		FrameAt(0.0);
		SendNative(1);
		FrameAt(0.25);
		SendNative(1);
		FrameAt(1.0);
		EXPECT_EQ(Camera->GetStatus(), Listening(Port));
		EXPECT_EQ(Engine.GetHub().Receiver.GetPacketCount(), 2);
		EXPECT_TRUE(Camera->GetActorTransform().Equals(FTransform::Identity(), 0.0));
	}

	TEST_F(FTrackedCameraTest, SettingsEditsReachTheNextFrame)
	{
		auto Camera = SpawnCamera(Engine.CreateWorld(Host::EWorldType::Editor));
		FrameAt(0.0);
		const int32_t OtherPort = Testing::FindFreeUdpPort();
		// The receiver picks up the new port on the next tick.
		Settings.Values.Port = OtherPort;
		FrameAt(1.0);
		EXPECT_EQ(Camera->GetStatus(), Listening(OtherPort));
	}

	TEST_F(FTrackedCameraTest, OnlyTheActiveCameraTakesTheViewBackAndHidesThePawn)
	{
		std::shared_ptr<Host::FHostOrvixCamera> Active;
		Host::FHostWorld& World = PlayWorld(Active);
		auto Other = SpawnCamera(World, "Other");
		World.BeginPlay();
		Host::FHostPlayerController& Controller = *World.GetHostPlayerController();
		// Each camera cuts to itself in BeginPlay, so the one spawned last, Other, holds the view
		// until a pose arrives.
		EXPECT_EQ(Controller.GetViewTarget(), Other.get()) << "every camera cuts to itself in BeginPlay";
		EXPECT_EQ(Controller.LastTransition.BlendTime, 0.0f);
		EXPECT_EQ(Controller.LastTransition.BlendFunction, EOrvixViewBlendFunction::Cubic);
		EXPECT_EQ(Controller.LastTransition.BlendExponent, 2.0f);
		EXPECT_FALSE(Controller.LastTransition.bLockOutgoing);

		FrameAt(0.0);
		SendNative(1);
		FrameAt(1.0);
		// Once a pose arrives only the active camera takes the view back.
		EXPECT_EQ(Controller.GetViewTarget(), Active.get());
		EXPECT_TRUE(Controller.GetPawn()->IsHidden());
		EXPECT_FALSE(Controller.bTouchInterfaceShown);
		// The view goes to the active camera alone, yet every camera follows the pose.
		EXPECT_TRUE(Other->GetActorTransform().Equals(Active->GetActorTransform(), 0.0)) << "both follow the pose";

		// A pawn shown again is hidden again; the joysticks are switched off once per camera.
		Controller.GetPawn()->SetActorHiddenInGame(false);
		FrameAt(2.0);
		EXPECT_TRUE(Controller.GetPawn()->IsHidden());
		// Over two frames the touch interface is hidden once.
		EXPECT_EQ(Controller.HideTouchInterfaceCount, 1);
	}

	TEST_F(FTrackedCameraTest, WithoutPawnHidingThePawnAndJoysticksStay)
	{
		// With pawn hiding off, the pawn and the joysticks stay.
		Settings.Values.bHidePlayerPawn = false;
		std::shared_ptr<Host::FHostOrvixCamera> Active;
		Host::FHostWorld& World = PlayWorld(Active);
		World.BeginPlay();
		FrameAt(0.0);
		Host::FHostPlayerController& Controller = *World.GetHostPlayerController();
		EXPECT_EQ(Controller.GetViewTarget(), Active.get());
		EXPECT_FALSE(Controller.GetPawn()->IsHidden());
		EXPECT_TRUE(Controller.bTouchInterfaceShown);
	}

	TEST_F(FTrackedCameraTest, JoysticksAreHiddenOnceEvenWithoutAPawn)
	{
		std::shared_ptr<Host::FHostOrvixCamera> Active;
		Host::FHostWorld& World = PlayWorld(Active);
		Host::FHostPlayerController& Controller = *World.GetHostPlayerController();
		// The joysticks are hidden even with the pawn destroyed before play starts.
		World.DestroyActor(*static_cast<Host::FHostActor*>(Controller.GetPawn()));
		World.BeginPlay();
		FrameAt(0.0);
		FrameAt(1.0);
		EXPECT_EQ(Controller.HideTouchInterfaceCount, 1);
	}

	TEST_F(FTrackedCameraTest, EditorWorldNeverTouchesTheView)
	{
		Host::FHostWorld& World = Engine.CreateWorld(Host::EWorldType::Editor);
		Host::FHostPlayerController& Controller = World.CreatePlayerController();
		auto Camera = SpawnCamera(World);
		Engine.GetHub().ActiveCamera = Host::FHostOrvixCamera::MakeWeakRef(Camera);
		FrameAt(0.0);
		// An editor world has a controller and an active camera yet no view target is set.
		EXPECT_EQ(Controller.SetViewTargetCount, 0);
		EXPECT_FALSE(Controller.GetPawn()->IsHidden());
	}

	TEST_F(FTrackedCameraTest, FollowInEditorOffHoldsTheCameraInTheEditorOnly)
	{
		auto EditorCamera = SpawnCamera(Engine.CreateWorld(Host::EWorldType::Editor), "Editor");
		// Following in the editor is turned off only for the editor world's camera; the play
		// world's camera follows anyway.
		EditorCamera->bFollowInEditor = false;
		std::shared_ptr<Host::FHostOrvixCamera> PlayCamera;
		PlayWorld(PlayCamera).BeginPlay();
		PlayCamera->bFollowInEditor = false;

		FrameAt(0.0);
		SendNative(1);
		FrameAt(1.0);
		EXPECT_EQ(EditorCamera->GetStatus(), "Waiting for Orvix");
		EXPECT_TRUE(EditorCamera->GetActorTransform().Equals(FTransform::Identity(), 0.0));
		EXPECT_EQ(PlayCamera->GetStatus(), "Following Orvix camera 1 (exact) - 1 packets - FOV 60.0");
		EXPECT_TRUE(PlayCamera->GetActorTransform().Translation.Equals({100, 0, 150}, 1e-6));
	}

	TEST_F(FTrackedCameraTest, WithoutFollowLensTheStatusStillReportsTheReceivedFieldOfView)
	{
		auto Camera = SpawnCamera(Engine.CreateWorld(Host::EWorldType::Editor));
		Camera->bFollowLens = false;
		FrameAt(0.0);
		SendNative(1, 1.0, 40.0f);
		FrameAt(1.0);
		EXPECT_EQ(Camera->GetStatus(), "Following Orvix camera 1 (exact) - 1 packets - FOV 40.0");
		// The lens is not followed, so the focal length stays 35 while the status reports the
		// received 40.
		EXPECT_FLOAT_EQ(Camera->GetCineCamera()->CurrentFocalLength, 35.0f);
	}

	TEST_F(FTrackedCameraTest, ActiveCameraReadsEmptyOnceDestroyed)
	{
		std::shared_ptr<Host::FHostOrvixCamera> Active;
		Host::FHostWorld& World = PlayWorld(Active);
		// The hub's weak reference resolves to the actor's logic object.
		EXPECT_EQ(Engine.GetHub().ActiveCamera.Get(), &Active->GetLogic());
		World.DestroyActor(*Active);
		// Destroying the actor clears it though Active still owns the object.
		EXPECT_EQ(Engine.GetHub().ActiveCamera.Get(), nullptr) << "even while something still holds the object";
	}
}

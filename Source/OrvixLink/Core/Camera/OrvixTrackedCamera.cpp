/*
 * The tracked camera's per-frame work. Each Tick reads the settings once, runs PollTracking,
 * applies the newest pose for the configured camera number, keeps the player's view on this actor
 * while it is the link's active camera, and refreshes a throttled status string. The actor's
 * properties are read from the actor on each use, so an edit takes effect on the next call.
 * BeginPlay cuts the view only once; KeepViewAndHidePawn checks it again every tick.
 */
#include "Core/Camera/OrvixTrackedCamera.h"

#include "Core/Camera/CameraStatus.h"
#include "Core/Camera/OrvixCameraActor.h"
#include "Core/Platform/Clock.h"
#include "Core/Settings/SettingsSource.h"
#include "Core/Settings/TrackingSettings.h"
#include "Core/Stage/StageFrame.h"
#include "Core/Tracking/OrvixLinkReceiver.h"
#include "Core/World/OrvixPlayerController.h"
#include "Core/World/OrvixWorld.h"

namespace Orvix
{
	FOrvixTrackedCamera::FOrvixTrackedCamera(IOrvixCameraActor& InActor) : Actor(InActor)
	{
	}

	void FOrvixTrackedCamera::BeginPlay()
	{
		IOrvixWorld* World = Actor.GetWorld();
		// With no world or no first player controller the view is left alone; a later tick takes
		// it if this is the active camera in a game world.
		IOrvixPlayerController* Controller = World ? World->GetFirstPlayerController() : nullptr;
		if (Controller)
		{
			Controller->SetViewTarget(Actor.GetActor(), FOrvixViewTargetTransition());
		}
	}

	void FOrvixTrackedCamera::Tick(float /*DeltaSeconds*/, const FOrvixLinkContext& Link)
	{
		// One read per tick, so the poll, the pose lookup and the pawn hiding all see the same
		// settings.
		const FOrvixLinkSettings Settings = Link.Settings.Read();

		PollTracking(Link.Receiver, Settings);

		// A stale pose is applied all the same: the camera stays where the last datagram put it.
		FOrvixCameraPose Pose;
		const bool bHavePose = Link.Receiver.GetLatest(Settings.CameraId, Pose);
		if (bHavePose)
		{
			ApplyPose(Pose);
		}

		// Only the active camera holds the view, so two tracked cameras do not take it from each
		// other every frame.
		if (Link.ActiveCamera.Get() == this)
		{
			KeepViewAndHidePawn(Settings.bHidePlayerPawn);
		}

		RefreshStatus(Link.Receiver, bHavePose, Pose);
	}

	bool FOrvixTrackedCamera::ShouldTickIfViewportsOnly() const
	{
		return Actor.GetCameraProperties().bFollowInEditor;
	}

	FTransform FOrvixTrackedCamera::GetStageTransform() const
	{
		const FOrvixCameraProperties Properties = Actor.GetCameraProperties();
		return Orvix::GetStageTransform({Properties.StageOrigin, Properties.OriginOffset, Properties.OriginYaw});
	}

	void FOrvixTrackedCamera::ApplyPose(const FOrvixCameraPose& Pose)
	{
		Orvix::ApplyPose(
			Pose, GetStageTransform(), Actor.GetCameraProperties().bFollowLens, Actor.GetActor(), Actor.GetCineCameraComponent());
	}

	void FOrvixTrackedCamera::KeepViewAndHidePawn(bool bHidePlayerPawn)
	{
		IOrvixWorld* World = Actor.GetWorld();
		// Editor worlds are skipped: even when the actor ticks in the editor, the view and the
		// pawn are left untouched there.
		if (!World || !World->IsGameWorld())
		{
			return;
		}
		IOrvixPlayerController* Controller = World->GetFirstPlayerController();
		if (!Controller)
		{
			return;
		}
		// Another camera's BeginPlay may have taken the view.
		if (!Controller->IsViewTarget(Actor.GetActor()))
		{
			Controller->SetViewTarget(Actor.GetActor(), FOrvixViewTargetTransition());
		}
		if (!bHidePlayerPawn)
		{
			return;
		}
		// Repeated every tick: a pawn that respawns or is shown again is hidden again.
		IOrvixActor* Pawn = Controller->GetPawn();
		if (Pawn && !Pawn->IsHidden())
		{
			Pawn->SetActorHiddenInGame(true);
		}
		// The touch interface is hidden once per object; the flag is never cleared, so this object
		// does not hide it again.
		if (!bTouchInterfaceHidden)
		{
			Controller->HideTouchInterface();
			bTouchInterfaceHidden = true;
		}
	}

	void FOrvixTrackedCamera::RefreshStatus(const FOrvixLinkReceiver& Receiver, bool bHavePose, const FOrvixCameraPose& Pose)
	{
		// Formatting every frame would cost more than the whole tick.
		const double Now = FClock::Seconds();
		// LastStatusTime starts at 0, so the first refresh waits until the clock passes 0.5 s;
		// until then GetStatus returns the initial text. After a refresh at 10.0, the next comes
		// after 10.5.
		if (Now - LastStatusTime <= StatusRefreshSeconds)
		{
			return;
		}
		LastStatusTime = Now;

		Status = MakeCameraStatus(Receiver, bHavePose, Pose, Now);
	}
}

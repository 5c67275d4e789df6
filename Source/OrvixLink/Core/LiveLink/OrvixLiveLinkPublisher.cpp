#include "Core/LiveLink/OrvixLiveLinkPublisher.h"

#include "Core/Camera/CameraStatus.h"
#include "Core/Camera/OrvixTrackedCamera.h"
#include "Core/Cluster/ClusterNode.h"
#include "Core/LiveLink/LiveLinkClient.h"
#include "Core/LiveLink/LiveLinkSubjects.h"
#include "Core/Platform/Clock.h"
#include "Core/Play/OrvixPlayDirector.h"
#include "Core/Settings/SettingsSource.h"
#include "Core/Settings/TrackingSettings.h"
#include "Core/Talent/TalentCardPlacement.h"
#include "Core/Tracking/OrvixLinkReceiver.h"

namespace Orvix
{
	FOrvixLiveLinkPublisher::FOrvixLiveLinkPublisher(IOrvixLiveLinkClient& InClient) : Client(InClient)
	{
	}

	void FOrvixLiveLinkPublisher::Publish(const FOrvixLinkContext& Link)
	{
		bPushing.store(true);
		if (bShutdownRequested.load())
		{
			bPushing.store(false);
			return;
		}
		PublishFrame(Link);
		bPushing.store(false);
	}

	bool FOrvixLiveLinkPublisher::RequestShutdown()
	{
		bShutdownRequested.store(true);
		return !bPushing.load();
	}

	std::string FOrvixLiveLinkPublisher::GetStatus() const
	{
		std::lock_guard<std::mutex> Guard(StatusLock);
		return Status;
	}

	void FOrvixLiveLinkPublisher::SetStatus(std::string InStatus)
	{
		std::lock_guard<std::mutex> Guard(StatusLock);
		Status = std::move(InStatus);
	}

	void FOrvixLiveLinkPublisher::StopPublishing(const char* Why)
	{
		if (bPublishing)
		{
			// The panel lists what is published: nothing, until publishing starts again.
			RemoveAll();
			bPublishing = false;
		}
		SetStatus(Why);
		LastStatusTime = -1.0;
	}

	void FOrvixLiveLinkPublisher::PublishFrame(const FOrvixLinkContext& Link)
	{
		const FOrvixLinkSettings Settings = Link.Settings.Read();
		if (!Settings.bPublishLiveLink)
		{
			StopPublishing(OffStatus);
			return;
		}
		// Live Link Over nDisplay hands every node the primary's subjects; a secondary pushing the
		// poses it follows as well would apply them twice.
		if (!Link.Cluster.ListensForTracking())
		{
			StopPublishing(SecondaryNodeStatus);
			return;
		}
		bPublishing = true;

		// The same step as the camera's and the play director's: it works beside them and alone.
		PollTracking(Link.Receiver, Settings);

		// The frame the talent cards are placed in, which the active camera also applies.
		const FOrvixTrackedCamera* ActiveCamera = Link.ActiveCamera.Get();
		const FTransform Stage = ActiveCamera ? ActiveCamera->GetStageTransform() : FTransform::Identity();

		PublishCameras(Link.Receiver, Stage);
		PublishTalents(Link.Receiver, Settings, Stage);
		RefreshStatus(Link.Receiver, Settings);
	}

	void FOrvixLiveLinkPublisher::PublishCameras(const FOrvixLinkReceiver& Receiver, const FTransform& Stage)
	{
		const bool bFreeDHasFocus = Receiver.GetOptions().Lens.FocusUnits != EOrvixFreeDFocusUnits::None;
		for (const auto& [CameraId, Pose] : Receiver.GetCameraPoses())
		{
			const auto Count = Receiver.GetCameraCounts().find(CameraId);
			const int64_t Received = Count != Receiver.GetCameraCounts().end() ? Count->second : 0;
			const auto [Found, bNew] = Cameras.try_emplace(CameraId);
			FCameraSubject& Subject = Found->second;
			const bool bNewPose = bNew || Subject.PushedCount != Received;

			if (bNewPose)
			{
				if (bNew || Subject.bNative != Pose.bNative)
				{
					// Focus is judged per kind of datagram: FreeD after native carries none of its own.
					Subject.bSawFocus = false;
				}
				Subject.bNative = Pose.bNative;
				if (Pose.FocusDistance > 0.0f)
				{
					Subject.bSawFocus = true;
					Subject.HeldFocus = Pose.FocusDistance;
				}
			}
			// Focus once the datagrams have carried one, and for FreeD only while the lens settings read it:
			// a focus of 0 would be applied as such.
			const bool bHasFocus = Subject.bSawFocus && (Pose.bNative || bFreeDHasFocus);
			const FOrvixLiveLinkStaticData Wanted = FOrvixLiveLinkSubjects::CameraStaticData(Pose, bHasFocus);
			const bool bStaticChanged = bNew || FOrvixLiveLinkSubjects::StaticDataChanged(Subject.Pushed, Wanted);
			if (!bNewPose && !bStaticChanged)
			{
				continue;
			}
			const std::string Name = FOrvixLiveLinkSubjects::CameraSubjectName(CameraId);
			if (bStaticChanged)
			{
				Client.PushSubjectStaticData_AnyThread(Name, EOrvixLiveLinkRole::Camera, Wanted);
				Subject.Pushed = Wanted;
			}
			// New static data drops the subject's frames, so the latest goes again with it.
			Client.PushSubjectFrameData_AnyThread(
				Name, FOrvixLiveLinkSubjects::CameraFrame(Pose, Stage, bHasFocus ? Subject.HeldFocus : 0.0f));
			Subject.PushedCount = Received;
		}
	}

	void FOrvixLiveLinkPublisher::PublishTalents(
		const FOrvixLinkReceiver& Receiver, const FOrvixLinkSettings& Settings, const FTransform& Stage)
	{
		const double Now = FClock::Seconds();
		for (const auto& [TalentId, Pose] : Receiver.GetTalentPoses())
		{
			// As the card shows itself, as far as tracking goes: sent recently, visible, with a size.
			const bool bShown =
				Now - Pose.ReceivedTime < FOrvixPlayDirector::TalentLiveSeconds && Pose.bVisible && FTalentCardPlacement::HasSize(Pose);
			const auto Found = Talents.find(TalentId);
			const std::string Name = FOrvixLiveLinkSubjects::TalentSubjectName(TalentId);
			if (!bShown)
			{
				if (Found != Talents.end())
				{
					Client.RemoveSubject_AnyThread(Name);
					Talents.erase(Found);
				}
				continue;
			}
			const auto Count = Receiver.GetTalentCounts().find(TalentId);
			const int64_t Received = Count != Receiver.GetTalentCounts().end() ? Count->second : 0;
			if (Found != Talents.end() && Found->second == Received)
			{
				continue;
			}
			if (Found == Talents.end())
			{
				Client.PushSubjectStaticData_AnyThread(Name, EOrvixLiveLinkRole::Transform, FOrvixLiveLinkStaticData());
			}
			Client.PushSubjectFrameData_AnyThread(
				Name, FOrvixLiveLinkSubjects::TalentFrame(Pose, Stage, Settings.bFlipTalentHorizontal, Settings.bFlipTalentVertical));
			Talents[TalentId] = Received;
		}
	}

	void FOrvixLiveLinkPublisher::RemoveAll()
	{
		for (const auto& [CameraId, Subject] : Cameras)
		{
			Client.RemoveSubject_AnyThread(FOrvixLiveLinkSubjects::CameraSubjectName(CameraId));
		}
		for (const auto& [TalentId, Count] : Talents)
		{
			Client.RemoveSubject_AnyThread(FOrvixLiveLinkSubjects::TalentSubjectName(TalentId));
		}
		Cameras.clear();
		Talents.clear();
	}

	void FOrvixLiveLinkPublisher::RefreshStatus(const FOrvixLinkReceiver& Receiver, const FOrvixLinkSettings& Settings)
	{
		const double Now = FClock::Seconds();
		if (LastStatusTime >= 0.0 && Now - LastStatusTime <= FOrvixTrackedCamera::StatusRefreshSeconds)
		{
			return;
		}
		LastStatusTime = Now;
		FOrvixCameraPose Pose;
		const bool bHavePose = Receiver.GetLatest(Settings.CameraId, Pose);
		SetStatus(MakeCameraStatus(Receiver, bHavePose, Pose, Now));
	}
}

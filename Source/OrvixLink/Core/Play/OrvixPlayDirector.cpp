#include "Core/Play/OrvixPlayDirector.h"

#include "Core/Camera/OrvixTrackedCamera.h"
#include "Core/Capture/OrvixNdiOutput.h"
#include "Core/Cluster/ClusterNode.h"
#include "Core/Platform/Clock.h"
#include "Core/Platform/Log.h"
#include "Core/Play/PlayWorld.h"
#include "Core/Settings/SettingsSource.h"
#include "Core/Settings/TrackingSettings.h"
#include "Core/Talent/OrvixTalentCardLogic.h"
#include "Core/Tracking/OrvixLinkReceiver.h"
#include "Core/World/OrvixPlayerController.h"

namespace Orvix
{
	namespace
	{
		// Whether this node sends its picture, with the reason in the log when a cluster's list
		// leaves it out or holds something that can match no node.
		bool IsPictureNodeLogged(const FOrvixClusterNode& Node, const std::string& NodeList)
		{
			if (!Node.IsInCluster())
			{
				return true;
			}
			std::vector<std::string> BadEntries;
			ParseClusterNodeList(NodeList, BadEntries);
			for (const std::string& Entry : BadEntries)
			{
				OrvixLog(LogOrvixNdi, ELogVerbosity::Warning,
					"NdiClusterNodes: '" + Entry + "' is no node id (letters, digits, '_', '-' and '.'): it matches no node");
			}
			if (!IsPictureNode(Node, NodeList))
			{
				OrvixLog(LogOrvixNdi, ELogVerbosity::Log, "NDI not started: node " + Node.NodeId + " is not in NdiClusterNodes");
				return false;
			}
			return true;
		}
	}

	FOrvixPlayDirector::FOrvixPlayDirector(IOrvixPlayWorld& InWorld) : World(InWorld)
	{
	}

	bool FOrvixPlayDirector::DoesSupportWorldType(EOrvixWorldType WorldType)
	{
		return WorldType == EOrvixWorldType::Game || WorldType == EOrvixWorldType::PIE;
	}

	void FOrvixPlayDirector::OnWorldBeginPlay(const FOrvixLinkContext& Link)
	{
		const FOrvixLinkSettings Settings = Link.Settings.Read();

		FOrvixPlayCamera Camera = World.FindFirstCamera();
		if (!Camera.Actor && Settings.bAutoSpawnCamera)
		{
			Camera = World.SpawnCamera(AutoCameraName);
		}

		// Every play start replaces the reference, so none is left from an earlier Play.
		Link.ActiveCamera = Camera.Actor ? Camera.Camera : TOrvixWeakRef<FOrvixTrackedCamera>();

		if (Camera.Actor)
		{
			if (IOrvixPlayerController* Controller = World.GetFirstPlayerController())
			{
				Controller->SetViewTarget(*Camera.Actor, FOrvixViewTargetTransition());
			}
		}

		if (!Settings.bSendNdi || !IsPictureNodeLogged(Link.Cluster, Settings.NdiClusterNodes) || !World.HasGameViewport())
		{
			return;
		}
		const std::shared_ptr<IOrvixPlayWindow> Window = World.GetPlayWindow();
		if (!Window)
		{
			return;
		}
		// As stored: the sender applies its own limits and defaults. In a cluster each node sends
		// under its own name, so none collides on the network.
		const std::string Name =
			Link.Cluster.IsInCluster() ? MakeClusterNdiSourceName(Settings.NdiName, Link.Cluster.NodeId) : Settings.NdiName;
		Link.Output.Start(Name, Settings.NdiFrameRate, Window, FIntPoint(Settings.OutputWidth, Settings.OutputHeight));
		bOutputStarted = true;
	}

	void FOrvixPlayDirector::Tick(float /*DeltaSeconds*/, const FOrvixLinkContext& Link)
	{
		if (!World.HasBegunPlay())
		{
			return;
		}
		const FOrvixLinkSettings Settings = Link.Settings.Read();

		PollTracking(Link.Receiver, Settings);

		const FOrvixTrackedCamera* ActiveCamera = Link.ActiveCamera.Get();
		const FTransform Stage = ActiveCamera ? ActiveCamera->GetStageTransform() : FTransform::Identity();

		// One clock read judges every talent of this frame.
		const double Now = FClock::Seconds();

		for (int32_t Number = FirstTalent; Number <= LastTalent; ++Number)
		{
			FOrvixTalentPose Pose;
			const bool bKnown = Link.Receiver.GetTalent(Number, Pose);
			const bool bLive = bKnown && Now - Pose.ReceivedTime < TalentLiveSeconds;

			const auto Found = TalentCards.find(Number);
			if (FOrvixTalentCardLogic* Card = Found != TalentCards.end() ? Found->second.Get() : nullptr)
			{
				Card->UpdateTalent(Pose, Stage, bLive, Settings);
				continue;
			}
			if (!bKnown || !Settings.bShowTalent)
			{
				continue;
			}
			TOrvixWeakRef<FOrvixTalentCardLogic> Spawned = World.SpawnTalentCard();
			FOrvixTalentCardLogic* Card = Spawned.Get();
			if (!Card)
			{
				continue;
			}
			Card->StartTalent(Number);
			TalentCards[Number] = Spawned;
			Card->UpdateTalent(Pose, Stage, bLive, Settings);
		}
	}

	void FOrvixPlayDirector::Deinitialize(const FOrvixLinkContext& Link)
	{
		// The cards end with their world; each stops its own video when it ends play.
		TalentCards.clear();
		if (bOutputStarted)
		{
			Link.Output.Stop();
			bOutputStarted = false;
		}
	}
}

#include "Cluster/OrvixDisplayClusterLink.h"

#include "OrvixStrings.h"

#include "Core/Cluster/ClusterNode.h"
#include "Core/Cluster/OrvixClusterSync.h"
#include "Core/Module/OrvixLinkHub.h"
#include "Core/Platform/Log.h"
#include "Core/Settings/SettingsSource.h"

#if WITH_ORVIX_NDISPLAY
#include "Cluster/IDisplayClusterClusterManager.h"
#include "Cluster/IDisplayClusterClusterSyncObject.h"
#include "DisplayClusterEnums.h"
#include "IDisplayCluster.h"

// Every node runs the pre-tick sync before its frame ticks: the primary records the frame's
// tracking, every other node applies that record.
class FOrvixClusterSyncObject final : public IDisplayClusterClusterSyncObject
{
public:
	FOrvixClusterSyncObject(Orvix::FOrvixLinkHub& InHub, const Orvix::FOrvixClusterNode& Node) : Hub(InHub), Sync(Node) {}

	virtual bool IsActive() const override { return true; }
	virtual FString GetSyncId() const override { return TEXT("OrvixLinkTracking"); }
	// A record every frame: the poses age alike on every node even while none arrives.
	virtual bool IsDirty() const override { return true; }
	virtual void ClearDirty() override {}

	// The primary, on the game thread, once a frame.
	virtual FString SerializeToString() const override
	{
		const Orvix::FOrvixClusterFrame Frame = Sync.CaptureFrame(Hub.Receiver, Hub.GetContext().Settings.Read());
		return OrvixStrings::ToEngine(Orvix::EncodeClusterFrameText(Frame));
	}

	virtual bool DeserializeFromString(const FString& Data) override
	{
		// From 5.6 the primary is handed its own record too: its poses are already the frame's.
		if (Sync.GetNode().bPrimary)
		{
			return true;
		}
		return Sync.ApplyFrameText(OrvixStrings::ToCore(Data), Hub.Receiver);
	}

private:
	Orvix::FOrvixLinkHub& Hub;
	// The engine's interface makes SerializeToString const; taking the frame's record moves it on.
	mutable Orvix::FOrvixClusterSync Sync;
};
#else
class FOrvixClusterSyncObject
{
};
#endif

FOrvixDisplayClusterLink::FOrvixDisplayClusterLink(Orvix::FOrvixLinkHub& InHub) : Hub(InHub)
{
}

FOrvixDisplayClusterLink::~FOrvixDisplayClusterLink()
{
	Leave();
}

void FOrvixDisplayClusterLink::JoinIfClustered()
{
#if WITH_ORVIX_NDISPLAY
	// Without a cluster the module is not loaded, or runs in the editor or disabled.
	if (SyncObject || !IDisplayCluster::IsAvailable() || IDisplayCluster::Get().GetOperationMode() != EDisplayClusterOperationMode::Cluster)
	{
		return;
	}
	IDisplayClusterClusterManager* Manager = IDisplayCluster::Get().GetClusterMgr();
	if (!Manager)
	{
		return;
	}
	const Orvix::FOrvixClusterNode Node{Orvix::MakeClusterNodeId(OrvixStrings::ToCore(Manager->GetNodeId())), Manager->IsPrimary()};
	Hub.JoinCluster(Node);
	SyncObject = std::make_unique<FOrvixClusterSyncObject>(Hub, Node);
	Manager->RegisterSyncObject(SyncObject.get(), EDisplayClusterSyncGroup::PreTick);
	Orvix::OrvixLog(Orvix::LogOrvixLink, Orvix::ELogVerbosity::Log,
		"nDisplay node " + Node.NodeId +
			(Node.bPrimary ? ": primary, listens for tracking and shares it with the cluster"
						   : ": follows the tracking of the cluster's primary node"));
#endif
}

void FOrvixDisplayClusterLink::Leave()
{
#if WITH_ORVIX_NDISPLAY
	if (!SyncObject)
	{
		return;
	}
	if (IDisplayCluster::IsAvailable())
	{
		if (IDisplayClusterClusterManager* Manager = IDisplayCluster::Get().GetClusterMgr())
		{
			Manager->UnregisterSyncObject(SyncObject.get());
		}
	}
	SyncObject.reset();
	Hub.JoinCluster(Orvix::FOrvixClusterNode());
#endif
}

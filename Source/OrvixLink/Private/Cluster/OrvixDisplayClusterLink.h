#pragma once

#include "CoreMinimal.h"

#include <memory>

namespace Orvix
{
	class FOrvixLinkHub;
}

class FOrvixClusterSyncObject;

// The hub's place in nDisplay's cluster: when this process runs as one of the cluster's nodes, only
// the primary listens for tracking, and each frame's poses reach every node through a sync object
// in the pre-tick group, before the frame ticks. Inert outside a cluster, and built without
// nDisplay where the engine has no such plugin. Game thread.
class FOrvixDisplayClusterLink
{
public:
	// The hub outlives this object.
	explicit FOrvixDisplayClusterLink(Orvix::FOrvixLinkHub& InHub);
	~FOrvixDisplayClusterLink();
	FOrvixDisplayClusterLink(const FOrvixDisplayClusterLink&) = delete;
	FOrvixDisplayClusterLink& operator=(const FOrvixDisplayClusterLink&) = delete;

	// At each play start; joins the cluster once, when there is one.
	void JoinIfClustered();

	// Module shut-down: leaves the cluster's sync. Safe twice.
	void Leave();

private:
	Orvix::FOrvixLinkHub& Hub;
	std::unique_ptr<FOrvixClusterSyncObject> SyncObject;
};

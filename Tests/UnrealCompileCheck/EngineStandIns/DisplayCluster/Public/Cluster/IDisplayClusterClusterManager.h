#pragma once

// Mirrors nDisplay's DisplayCluster/Public/Cluster/IDisplayClusterClusterManager.h, 5.1-5.6 (5.7
// and 5.8 taken as 5.6): the node's role and id, and the sync objects. The interface changes in
// 5.3 (a generic barriers client), 5.4 (its deleter, and the barriers header included) and 5.6
// (HasClusterRole, GetPrimaryNodeId, a set of node ids, a shared barriers client); none of these
// is used by the glue, and the barriers header has no stand-in.
#include "CoreMinimal.h"
#include "DisplayClusterEnums.h"

class IDisplayClusterClusterSyncObject;

class IDisplayClusterClusterManager
{
public:
	virtual ~IDisplayClusterClusterManager() = default;

	virtual bool IsPrimary() const = 0;
	virtual FString GetNodeId() const = 0;

	virtual void RegisterSyncObject(IDisplayClusterClusterSyncObject* SyncObj, EDisplayClusterSyncGroup SyncGroup) = 0;
	virtual void UnregisterSyncObject(IDisplayClusterClusterSyncObject* SyncObj) = 0;
};

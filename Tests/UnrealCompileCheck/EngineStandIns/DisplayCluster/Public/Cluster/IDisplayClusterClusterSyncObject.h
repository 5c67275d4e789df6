#pragma once

// Mirrors nDisplay's DisplayCluster/Public/Cluster/IDisplayClusterClusterSyncObject.h, 5.1-5.6 (5.7
// and 5.8 taken as 5.6): an object the cluster synchronises in a sync group.
#include "IDisplayClusterStringSerializable.h"

class IDisplayClusterClusterSyncObject : public IDisplayClusterStringSerializable
{
public:
	virtual ~IDisplayClusterClusterSyncObject() = default;

	virtual bool IsActive() const = 0;
	virtual FString GetSyncId() const = 0;
	virtual bool IsDirty() const = 0;
	virtual void ClearDirty() = 0;
};

#pragma once

// Mirrors nDisplay's DisplayCluster/Public/DisplayClusterEnums.h, 5.1-5.6 (5.7 and 5.8 taken as
// 5.6): the operation mode and the sync groups. Its reflection (UENUM, the generated header) is
// left out.
#include "CoreMinimal.h"

enum class EDisplayClusterOperationMode : uint8
{
	Cluster = 0,
	Editor,
	Disabled
};

enum class EDisplayClusterSyncGroup : uint8
{
	PreTick = 0,
	Tick,
	PostTick
};

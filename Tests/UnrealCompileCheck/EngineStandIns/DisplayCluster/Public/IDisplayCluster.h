#pragma once

// Mirrors nDisplay's DisplayCluster/Public/IDisplayCluster.h, 5.1-5.6 (5.7 and 5.8 taken as 5.6):
// the module's name, whether it is loaded, its operation mode and its cluster manager. 5.4 makes
// IsModuleInitialized deprecated, which the glue does not use.
#include "Modules/ModuleManager.h"
#include "Modules/ModuleInterface.h"
#include "DisplayClusterEnums.h"

class IDisplayClusterClusterManager;

class IDisplayCluster : public IModuleInterface
{
public:
	static constexpr const TCHAR* ModuleName = TEXT("DisplayCluster");

	virtual ~IDisplayCluster() = default;

	// The loaded module; only after IsAvailable.
	static IDisplayCluster& Get();
	static bool IsAvailable();

	virtual EDisplayClusterOperationMode GetOperationMode() const = 0;
	virtual IDisplayClusterClusterManager* GetClusterMgr() const = 0;
};

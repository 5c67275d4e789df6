#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"
#include "UObject/WeakObjectPtr.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include "OrvixLinkReceiver.h"
#include "OrvixNdiOutput.h"

#include "Core/Module/OrvixLinkHub.h"

#include <memory>

class AOrvixCamera;
class FEngineCaptureServices;
class FOrvixDisplayClusterLink;
class FOrvixLinkSettingsSource;

DECLARE_LOG_CATEGORY_EXTERN(LogOrvixLink, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogOrvixNdiIn, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogOrvixNdi, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogOrvixTalent, Log, All);

// The plugin's module object: lives from module load to unload and holds the core's hub (the
// tracking receiver, the picture sender and the active camera), which the camera actor and the
// play director reach through it. Game thread only.
class ORVIXLINK_API FOrvixLinkModule : public IModuleInterface
{
public:
	FOrvixLinkModule();
	virtual ~FOrvixLinkModule() override;

	virtual void StartupModule() override;
	virtual void ShutdownModule() override;

	// The loaded module (loads it when needed). Game thread.
	static FOrvixLinkModule& Get();

private:
	// The engine's side of the core's settings and picture capture. Declared before the hub:
	// the picture sender in it uses the capture services until it is destroyed.
	std::unique_ptr<FOrvixLinkSettingsSource> SettingsSource;
	std::unique_ptr<FEngineCaptureServices> CaptureServices;

public:
	// The receiver (Receiver), the picture sender (Output) and the camera chosen at the last
	// Play start (ActiveCamera).
	Orvix::FOrvixLinkHub Hub;

	// nDisplay's cluster, when this process is one of its nodes (play start joins it).
	std::unique_ptr<FOrvixDisplayClusterLink> DisplayCluster;

	// The hub's receiver and picture sender with the engine's types, for other modules.
	FOrvixLinkReceiver Receiver;
	FOrvixNdiOutput Output;
	// The camera the play director made the view at the last Play start; empty once it is gone.
	TWeakObjectPtr<AOrvixCamera> ActiveCamera;
};

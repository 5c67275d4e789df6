#include "OrvixLinkModule.h"

#include "OrvixCamera.h"
#include "OrvixEngineHooks.h"
#include "Capture/EngineCaptureServices.h"
#include "Cluster/OrvixDisplayClusterLink.h"
#include "OrvixLinkSettingsSource.h"

#include "Modules/ModuleManager.h"

DEFINE_LOG_CATEGORY(LogOrvixLink);
DEFINE_LOG_CATEGORY(LogOrvixNdiIn);
DEFINE_LOG_CATEGORY(LogOrvixNdi);
DEFINE_LOG_CATEGORY(LogOrvixTalent);

FOrvixLinkModule::FOrvixLinkModule()
	: SettingsSource(std::make_unique<FOrvixLinkSettingsSource>()), CaptureServices(std::make_unique<FEngineCaptureServices>()),
	  Hub(*SettingsSource), DisplayCluster(std::make_unique<FOrvixDisplayClusterLink>(Hub)), Receiver(Hub.Receiver), Output(Hub.Output)
{
}

FOrvixLinkModule::~FOrvixLinkModule() = default;

void FOrvixLinkModule::StartupModule()
{
	// The hooks first: the start-up line already goes through the engine's log.
	OrvixEngineHooks::Install();
	Hub.Output.AttachEngine(CaptureServices->GetPorts());
	Orvix::FOrvixLinkHub::Install(&Hub);
	Hub.Startup();
}

void FOrvixLinkModule::ShutdownModule()
{
	// The picture sender stops before the receiver closes; the hooks go last, as the core may
	// still log while stopping.
	DisplayCluster->Leave();
	Hub.Shutdown();
	Orvix::FOrvixLinkHub::Install(nullptr);
	OrvixEngineHooks::Uninstall();
}

FOrvixLinkModule& FOrvixLinkModule::Get()
{
	return FModuleManager::LoadModuleChecked<FOrvixLinkModule>(TEXT("OrvixLink"));
}

IMPLEMENT_MODULE(FOrvixLinkModule, OrvixLink)

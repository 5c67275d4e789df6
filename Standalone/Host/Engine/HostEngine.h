#pragma once

#include "Core/Module/OrvixLinkHub.h"
#include "Core/Platform/FrameCounter.h"
#include "Core/Settings/SettingsSource.h"
#include "Host/Engine/HostTicker.h"
#include "Host/Settings/SettingsFile.h"
#include "Host/World/HostWorld.h"
#include "Host/World/HostWorldSubsystem.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace Orvix::Host
{
	class FHostCaptureEngine;

	// The headless engine: the plugin's module (the hub), the frame counter, the project's settings,
	// the worlds and the game thread's frame. One at a time per process: it installs the frame
	// counter and the hub for its lifetime. Game thread.
	//
	// One frame (Tick), in this order:
	//   1. the frame counter advances; a changed settings file is read again; the pre-tick phase
	//      (where a render cluster shares its frame, as nDisplay syncs its pre-tick objects);
	//   2. every world ticks its actors in the pre-physics group (editor worlds: only actors that
	//      tick with viewports only);
	//   3. every world ticks its world subsystems;
	//   4. the core ticker;
	//   5. the render phase.
	class FHostEngine final : public IOrvixFrameCounter
	{
	public:
		// Without a project folder the settings are the defaults and nothing is read.
		explicit FHostEngine(std::optional<std::filesystem::path> ProjectDir = std::nullopt);
		// The settings come from Settings, which outlives the engine.
		explicit FHostEngine(const IOrvixSettingsSource& Settings);
		~FHostEngine() override;
		FHostEngine(const FHostEngine&) = delete;
		FHostEngine& operator=(const FHostEngine&) = delete;

		// World subsystem classes apply to worlds made after their registration.
		void RegisterSubsystemClass(FHostSubsystemClass Class);

		// A new world with the subsystems its type supports; it has not begun play.
		FHostWorld& CreateWorld(EWorldType Type);
		// Ends the world's play and frees it.
		void DestroyWorld(FHostWorld& World);

		void Tick(float DeltaSeconds);

		uint64_t Frame() const override { return FrameNumber.load(std::memory_order_relaxed); }

		FOrvixLinkHub& GetHub() { return Hub; }
		FHostTicker& GetCoreTicker() { return CoreTicker; }
		// Runs before any world ticks in every frame.
		FHostTicker& GetPreTickPhase() { return PreTickPhase; }
		// Runs after the core ticker in every frame; the picture output draws and presents here.
		FHostTicker& GetRenderPhase() { return RenderPhase; }
		// Null without a project folder.
		FHostSettingsFile* GetSettingsFile() { return SettingsFile.get(); }
		// The window system, renderer, readbacks and pool the hub's picture sender uses.
		FHostCaptureEngine& GetCapture() { return *Capture; }

	private:
		FHostEngine(std::unique_ptr<FHostSettingsFile> InSettingsFile, const IOrvixSettingsSource* Settings);

		// Declared before Hub: the hub reads the settings, and its picture sender, stopped at
		// shut-down, uses the capture engine until then.
		std::unique_ptr<FHostSettingsFile> SettingsFile;
		FOrvixDefaultSettings DefaultSettings;
		std::unique_ptr<FHostCaptureEngine> Capture;
		FOrvixLinkHub Hub;
		std::atomic<uint64_t> FrameNumber{0};
		std::vector<FHostSubsystemClass> SubsystemClasses;
		std::vector<std::unique_ptr<FHostWorld>> Worlds;
		FHostTicker PreTickPhase;
		FHostTicker CoreTicker;
		FHostTicker RenderPhase;
	};
}

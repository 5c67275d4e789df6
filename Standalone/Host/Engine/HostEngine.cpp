/*
 * Owns the headless engine: the settings source, the hub, the capture engine and the worlds, and
 * drives one frame per Tick in a fixed phase order. Construction installs the frame counter and
 * the hub globally before the hub starts. Destruction ends every world, shuts the hub down and
 * then uninstalls both.
 */
#include "Host/Engine/HostEngine.h"

#include "Host/Render/HostCaptureEngine.h"

#include <algorithm>

namespace Orvix::Host
{
	namespace
	{
		const IOrvixSettingsSource& ChooseSettings(
			const IOrvixSettingsSource* Given, const FHostSettingsFile* File, const FOrvixDefaultSettings& Defaults)
		{
			// An explicit settings source wins over the project's file, and the file wins over the
			// built-in defaults.
			if (Given)
			{
				return *Given;
			}
			if (File)
			{
				return *File;
			}
			return Defaults;
		}
	}

	FHostEngine::FHostEngine(std::optional<std::filesystem::path> ProjectDir)
		: FHostEngine(ProjectDir ? std::make_unique<FHostSettingsFile>(*ProjectDir) : nullptr, nullptr)
	{
	}

	FHostEngine::FHostEngine(const IOrvixSettingsSource& Settings) : FHostEngine(nullptr, &Settings)
	{
	}

	FHostEngine::FHostEngine(std::unique_ptr<FHostSettingsFile> InSettingsFile, const IOrvixSettingsSource* Settings)
		: SettingsFile(std::move(InSettingsFile)), Hub(ChooseSettings(Settings, SettingsFile.get(), DefaultSettings))
	{
		FFrameCounter::Install(this);
		Capture = std::make_unique<FHostCaptureEngine>(CoreTicker);
		Hub.Output.AttachEngine(Capture->GetPorts());
		FOrvixLinkHub::Install(&Hub);
		Hub.Startup();
	}

	FHostEngine::~FHostEngine()
	{
		// Worlds end before the module shuts down, as at engine exit.
		while (!Worlds.empty())
		{
			DestroyWorld(*Worlds.back());
		}
		Hub.Shutdown();
		FOrvixLinkHub::Install(nullptr);
		FFrameCounter::Install(nullptr);
	}

	void FHostEngine::RegisterSubsystemClass(FHostSubsystemClass Class)
	{
		SubsystemClasses.push_back(std::move(Class));
	}

	FHostWorld& FHostEngine::CreateWorld(EWorldType Type)
	{
		Worlds.push_back(std::make_unique<FHostWorld>(Type, SubsystemClasses));
		return *Worlds.back();
	}

	void FHostEngine::DestroyWorld(FHostWorld& World)
	{
		World.EndPlay();
		// EndPlay runs while the world is still owned; erasing it then destroys the world.
		std::erase_if(Worlds, [&World](const std::unique_ptr<FHostWorld>& Held) { return Held.get() == &World; });
	}

	void FHostEngine::Tick(float DeltaSeconds)
	{
		FrameNumber.fetch_add(1, std::memory_order_relaxed);
		// Settings are refreshed before any phase ticks, so a change to the file is seen by the
		// whole frame.
		if (SettingsFile)
		{
			SettingsFile->RefreshIfChanged();
		}
		PreTickPhase.Tick(DeltaSeconds);
		for (const std::unique_ptr<FHostWorld>& World : Worlds)
		{
			World->TickActors(DeltaSeconds);
		}
		// Every world's actors tick before any world's subsystems do.
		for (const std::unique_ptr<FHostWorld>& World : Worlds)
		{
			World->TickSubsystems(DeltaSeconds);
		}
		CoreTicker.Tick(DeltaSeconds);
		RenderPhase.Tick(DeltaSeconds);
	}
}

/*
 * Adapts the play director to the headless world-subsystem interface: begin play, tick and
 * deinitialize each forward to the director with the context of the hub the engine installed.
 * MakeClass bundles a name, a world-type filter and a factory that copies the services into each
 * new subsystem.
 */
#include "Host/Play/HostOrvixLinkSubsystem.h"

#include "Core/Module/OrvixLinkHub.h"

namespace Orvix::Host
{
	namespace
	{
		EOrvixWorldType ToOrvixWorldType(EWorldType Type)
		{
			switch (Type)
			{
			case EWorldType::Editor:
				return EOrvixWorldType::Editor;
			case EWorldType::PIE:
				return EOrvixWorldType::PIE;
			case EWorldType::Game:
				return EOrvixWorldType::Game;
			}
			// A value outside the three cases maps to None.
			return EOrvixWorldType::None;
		}
	}

	FHostOrvixLinkSubsystem::FHostOrvixLinkSubsystem(FHostWorld& InWorld, FHostPlayServices Services)
		: PlayWorld(InWorld, std::move(Services)), Director(PlayWorld)
	{
	}

	void FHostOrvixLinkSubsystem::OnWorldBeginPlay(FHostWorld& /*World*/)
	{
		Director.OnWorldBeginPlay(FOrvixLinkHub::Get().GetContext());
	}

	void FHostOrvixLinkSubsystem::Tick(float DeltaSeconds)
	{
		Director.Tick(DeltaSeconds, FOrvixLinkHub::Get().GetContext());
	}

	void FHostOrvixLinkSubsystem::Deinitialize()
	{
		Director.Deinitialize(FOrvixLinkHub::Get().GetContext());
	}

	FHostSubsystemClass FHostOrvixLinkSubsystem::MakeClass(FHostPlayServices Services)
	{
		return {"OrvixLinkSubsystem", [](EWorldType Type) { return FOrvixPlayDirector::DoesSupportWorldType(ToOrvixWorldType(Type)); },
			[Services](FHostWorld& World) -> std::unique_ptr<IHostWorldSubsystem> {
				return std::make_unique<FHostOrvixLinkSubsystem>(World, Services);
			}};
	}
}

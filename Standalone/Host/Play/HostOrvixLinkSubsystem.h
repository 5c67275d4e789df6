#pragma once

#include "Core/Play/OrvixPlayDirector.h"
#include "Host/Play/HostPlayWorld.h"
#include "Host/World/HostWorldSubsystem.h"

namespace Orvix::Host
{
	// The play director as a world subsystem of the headless world (the engine's
	// UOrvixLinkSubsystem): made only for Play-in-Editor and game worlds.
	class FHostOrvixLinkSubsystem final : public IHostWorldSubsystem
	{
	public:
		FHostOrvixLinkSubsystem(FHostWorld& InWorld, FHostPlayServices Services);

		void OnWorldBeginPlay(FHostWorld& World) override;
		void Tick(float DeltaSeconds) override;
		void Deinitialize() override;

		FOrvixPlayDirector& GetDirector() { return Director; }

		// The class to register with the engine; Services' window outlives the worlds.
		static FHostSubsystemClass MakeClass(FHostPlayServices Services);

	private:
		FHostPlayWorld PlayWorld;
		FOrvixPlayDirector Director;
	};
}

#pragma once

#include "Host/World/WorldType.h"

#include <functional>
#include <memory>
#include <string>

namespace Orvix::Host
{
	class FHostWorld;

	// A world subsystem: made with its world (when its class supports the world's type), told when
	// the world begins play (before the actors' BeginPlay), ticked every frame after the actors,
	// and deinitialized when the world ends.
	class IHostWorldSubsystem
	{
	public:
		IHostWorldSubsystem() = default;
		virtual ~IHostWorldSubsystem() = default;
		IHostWorldSubsystem(const IHostWorldSubsystem&) = delete;
		IHostWorldSubsystem& operator=(const IHostWorldSubsystem&) = delete;

		virtual void OnWorldBeginPlay(FHostWorld& /*World*/) {}
		virtual void Tick(float /*DeltaSeconds*/) {}
		virtual void Deinitialize() {}
	};

	// A registered subsystem class.
	struct FHostSubsystemClass
	{
		std::string Name;
		std::function<bool(EWorldType)> DoesSupportWorldType;
		std::function<std::unique_ptr<IHostWorldSubsystem>(FHostWorld&)> Create;
	};
}

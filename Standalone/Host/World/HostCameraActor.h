#pragma once

#include "Host/World/HostActor.h"
#include "Host/World/HostCineCamera.h"

#include <memory>

namespace Orvix::Host
{
	// A cine camera actor: an actor with a cine camera component (the engine's ACineCameraActor).
	class FHostCameraActor : public FHostActor
	{
	public:
		FHostCameraActor(FHostWorld& InWorld, std::string InName) : FHostActor(InWorld, std::move(InName)) {}

		// Null when the component was removed.
		FHostCineCamera* GetCineCamera() { return CineCamera.get(); }
		const FHostCineCamera* GetCineCamera() const { return CineCamera.get(); }
		void RemoveCineCamera() { CineCamera.reset(); }

	private:
		std::unique_ptr<FHostCineCamera> CineCamera = std::make_unique<FHostCineCamera>();
	};
}

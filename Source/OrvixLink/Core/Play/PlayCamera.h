#pragma once

#include "Core/World/WeakRef.h"

namespace Orvix
{
	class FOrvixTrackedCamera;
	class IOrvixActor;

	// A tracked camera actor as the play start finds or spawns it.
	struct FOrvixPlayCamera
	{
		IOrvixActor* Actor = nullptr; // valid during the call that returned it; null: no camera
		TOrvixWeakRef<FOrvixTrackedCamera> Camera;
	};
}

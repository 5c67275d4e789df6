#pragma once

#include "Core/World/WeakRef.h"

namespace Orvix
{
	class FOrvixLinkReceiver;
	struct FOrvixClusterNode;
	class FOrvixNdiOutput;
	class FOrvixTrackedCamera;
	class IOrvixSettingsSource;

	// The long-lived link objects that the camera and the play director work with, handed to each
	// call that needs them (the engine builds actors' default objects before the module exists, so
	// they cannot be bound at construction). All belong to the module's hub. Game thread only.
	struct FOrvixLinkContext
	{
		FOrvixLinkReceiver& Receiver;
		FOrvixNdiOutput& Output;
		// The camera made the view at the last Play start.
		TOrvixWeakRef<FOrvixTrackedCamera>& ActiveCamera;
		// Read afresh at each use, so an edit reaches the next frame.
		const IOrvixSettingsSource& Settings;
		// This process's place in a render cluster; none outside one.
		const FOrvixClusterNode& Cluster;
	};
}

#pragma once

#include "Core/Platform/OrvixApi.h"
#include "Core/Capture/OrvixNdiOutput.h"
#include "Core/Cluster/ClusterNode.h"
#include "Core/Module/OrvixLinkContext.h"
#include "Core/Tracking/OrvixLinkReceiver.h"
#include "Core/World/WeakRef.h"

namespace Orvix
{
	class FOrvixTrackedCamera;

	// What the plugin's module object holds for the whole process: the one tracking receiver, the
	// one picture sender and the camera the play director chose. Game thread only.
	class ORVIXLINK_API FOrvixLinkHub
	{
	public:
		// The settings source outlives the hub.
		explicit FOrvixLinkHub(const IOrvixSettingsSource& InSettings) : Settings(InSettings) {}
		FOrvixLinkHub(const FOrvixLinkHub&) = delete;
		FOrvixLinkHub& operator=(const FOrvixLinkHub&) = delete;

		FOrvixLinkReceiver Receiver;

		// Declared after Receiver: built after it and destroyed before it. Idle until its engine
		// services are attached (AttachEngine) and Play starts it.
		FOrvixNdiOutput Output;

		// The camera made the view at the last Play start; empty once that camera is gone.
		TOrvixWeakRef<FOrvixTrackedCamera> ActiveCamera;

		// Module start-up: the start-up line; opens nothing.
		void Startup();

		// Module shut-down: stops the picture sender, then closes the receiver. Safe twice.
		void Shutdown();

		// A render cluster's node: a secondary's receiver follows the primary and opens no socket.
		// Set before anything polls; the node id must be valid.
		void JoinCluster(const FOrvixClusterNode& Node);
		const FOrvixClusterNode& GetClusterNode() const { return Cluster; }

		FOrvixLinkContext GetContext() { return {Receiver, Output, ActiveCamera, Settings, Cluster}; }

		// The installed hub. Calling it with none installed is a programming error (a tick after
		// shut-down): it asserts rather than open a second receiver on the port.
		static FOrvixLinkHub& Get();

		// The host's module object installs its hub after construction; nullptr uninstalls it.
		static void Install(FOrvixLinkHub* Hub);

	private:
		const IOrvixSettingsSource& Settings;
		FOrvixClusterNode Cluster;
	};
}

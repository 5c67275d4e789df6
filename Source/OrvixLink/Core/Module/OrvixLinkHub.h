#pragma once

#include "Core/Tracking/OrvixLinkReceiver.h"
#include "Core/World/WeakRef.h"

namespace Orvix
{
	class FOrvixTrackedCamera;

	// What the plugin's module object holds for the whole process: the one tracking receiver, the
	// camera the play director chose, and (later) the one picture sender. Game thread only.
	class FOrvixLinkHub
	{
	public:
		FOrvixLinkHub() = default;
		FOrvixLinkHub(const FOrvixLinkHub&) = delete;
		FOrvixLinkHub& operator=(const FOrvixLinkHub&) = delete;

		// The picture sender, when it is added, is declared after Receiver: built after it and
		// destroyed before it.
		FOrvixLinkReceiver Receiver;

		// The camera made the view at the last Play start; empty once that camera is gone.
		TOrvixWeakRef<FOrvixTrackedCamera> ActiveCamera;

		// Module start-up: the start-up line; opens nothing.
		void Startup();

		// Module shut-down: stops what the hub runs and closes the receiver. Safe twice.
		void Shutdown();

		// The hub of the process: the installed one, else one made on first use and kept for the
		// process's life. Always the same object while an installation lasts.
		static FOrvixLinkHub& Get();

		// The host's module object installs its hub after construction; nullptr uninstalls it.
		static void Install(FOrvixLinkHub* Hub);
	};
}

#include "Core/Module/OrvixLinkHub.h"

#include "Core/Platform/Log.h"

#include <atomic>

namespace Orvix
{
	namespace
	{
		std::atomic<FOrvixLinkHub*> InstalledHub{nullptr};
	}

	void FOrvixLinkHub::Startup()
	{
		OrvixLog(LogOrvixLink, ELogVerbosity::Log, "Orvix Link loaded");
	}

	void FOrvixLinkHub::Shutdown()
	{
		Output.Stop();
		Receiver.Close();
	}

	FOrvixLinkHub& FOrvixLinkHub::Get()
	{
		if (FOrvixLinkHub* Hub = InstalledHub.load(std::memory_order_acquire))
		{
			return *Hub;
		}
		// As the engine loads a module on first request.
		static FOrvixLinkHub ProcessHub;
		static const bool bStarted = (ProcessHub.Startup(), true);
		(void)bStarted;
		return ProcessHub;
	}

	void FOrvixLinkHub::Install(FOrvixLinkHub* Hub)
	{
		InstalledHub.store(Hub, std::memory_order_release);
	}
}

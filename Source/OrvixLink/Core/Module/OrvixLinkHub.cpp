/*
 * Keeps the process's one installed hub in an atomic pointer: Install writes it and Get reads it.
 * Startup only logs. Shutdown stops the sender before it closes the receiver. JoinCluster stores
 * the node and tells the receiver whether to follow the primary.
 */
#include "Core/Module/OrvixLinkHub.h"

#include "Core/Platform/Log.h"
#include "Core/Platform/OrvixAssert.h"

#include <atomic>

namespace Orvix
{
	namespace
	{
		// The release store in Install pairs with the acquire load in Get, so a hub installed on
		// one thread is seen fully built on another.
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

	void FOrvixLinkHub::JoinCluster(const FOrvixClusterNode& Node)
	{
		Cluster = Node;
		// A node that does not listen for tracking makes the receiver follow the primary.
		Receiver.SetFollowsPrimary(!Node.ListensForTracking());
	}

	FOrvixLinkHub& FOrvixLinkHub::Get()
	{
		FOrvixLinkHub* Hub = InstalledHub.load(std::memory_order_acquire);
		ORVIX_ASSERT(Hub != nullptr && "no hub installed: the module has not started or has shut down");
		return *Hub;
	}

	void FOrvixLinkHub::Install(FOrvixLinkHub* Hub)
	{
		InstalledHub.store(Hub, std::memory_order_release);
	}
}

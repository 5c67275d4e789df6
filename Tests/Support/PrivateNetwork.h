#pragma once

#include <functional>
#include <string>

namespace Orvix::Testing
{
	struct FPrivateNetworkRun
	{
		// False when no private network could be made here; SkipReason says why.
		bool bRan = false;
		std::string SkipReason;
		// What the body returned: empty when it held, else what went wrong.
		std::string Failure;
	};

	// Runs Body in a child process with a network of its own: only the loopback, up, and every
	// address (a broadcast too) routed to it, so nothing the body sends can leave this machine.
	// Made as root or through a user namespace; the body's return is its failure text.
	FPrivateNetworkRun RunInPrivateNetwork(const std::function<std::string()>& Body);
}

/*
 * Always reports a skip: bRan stays false and Body is never called.
 */
#include "Support/PrivateNetwork.h"

namespace Orvix::Testing
{
	FPrivateNetworkRun RunInPrivateNetwork(const std::function<std::string()>& /*Body*/)
	{
		FPrivateNetworkRun Run;
		Run.SkipReason = "Windows has no private network namespace, so nothing is sent beyond loopback";
		return Run;
	}
}

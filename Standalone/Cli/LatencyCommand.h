#pragma once

#include <iosfwd>
#include <span>

namespace Orvix::Cli
{
	// orvix-link latency: the time from a tracking datagram to the first NDI picture that shows it.
	int RunLatency(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err);
}

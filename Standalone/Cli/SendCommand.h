#pragma once

#include <iosfwd>
#include <span>

namespace Orvix::Cli
{
	// "orvix-link send": a tracking simulator sending camera, talent or raw datagrams.
	int RunSendCommand(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err);
}

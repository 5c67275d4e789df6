#pragma once

#include <iosfwd>
#include <span>

namespace Orvix::Cli
{
	// "orvix-link ndi source": sends a synthetic keyed person as an NDI source, in place of the
	// host's talent outputs.
	int RunNdiSourceCommand(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err);
}

#pragma once

#include <iosfwd>
#include <span>

namespace Orvix::Cli
{
	// orvix-link demo: tracking end to end on one machine.
	int RunDemo(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err);
}

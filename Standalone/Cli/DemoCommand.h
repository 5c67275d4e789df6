#pragma once

#include <iosfwd>
#include <span>

namespace Orvix::Cli
{
	// orvix-link demo: the whole link on one machine, the picture written as PNG.
	int RunDemo(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err);
}

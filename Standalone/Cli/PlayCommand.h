#pragma once

#include <iosfwd>
#include <span>

namespace Orvix::Cli
{
	// orvix-link play: a headless session with one tracked camera.
	int RunPlay(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err);
}

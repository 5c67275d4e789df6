#pragma once

#include <iosfwd>
#include <span>

namespace Orvix::Cli
{
	// orvix-link settings: lists the project's settings, or sets some in its DefaultGame.ini.
	int RunSettings(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err);
}

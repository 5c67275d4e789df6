#pragma once

#include <iosfwd>
#include <span>

namespace Orvix::Cli
{
	// "orvix-link monitor": the real receiver polled 60 times a second, shown as a live table or JSON lines.
	int RunMonitorCommand(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err);
}

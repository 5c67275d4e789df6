#pragma once

#include <iosfwd>
#include <span>

namespace Orvix::Cli
{
	// "orvix-link ndi view": receives a source through the talent cards' own receiver and writes
	// what arrives as PNG.
	int RunNdiViewCommand(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err);
}

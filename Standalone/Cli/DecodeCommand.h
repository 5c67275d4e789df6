#pragma once

#include <iosfwd>
#include <span>

namespace Orvix::Cli
{
	// "orvix-link decode": one JSON line per hexadecimal datagram line read from In.
	int RunDecode(std::span<const char* const> Args, std::istream& In, std::ostream& Out, std::ostream& Err);

	// The registered form, reading standard input.
	int RunDecodeCommand(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err);
}

/*
 * Declares the ndi dispatcher and the four subcommand entry points it routes to, all sharing one
 * signature: the arguments, then the output and error streams.
 */
#pragma once

#include <iosfwd>
#include <span>

namespace Orvix::Cli
{
	// "orvix-link ndi <what> ...": dispatches to the NDI subcommands (list, doctor, ...).
	int RunNdiCommand(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err);

	int RunNdiList(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err);
	int RunNdiDoctor(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err);
	int RunNdiSource(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err);
	int RunNdiView(std::span<const char* const> Args, std::ostream& Out, std::ostream& Err);
}

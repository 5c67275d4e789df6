#pragma once

namespace Orvix
{
	// Names the calling thread for debuggers and profilers where the system allows it (ASCII,
	// at most 15 characters on Linux). Best effort: a system without thread names ignores it.
	void SetCurrentThreadName(const char* Name);
}

#pragma once

#include <string>

namespace Orvix
{
	// printf-style formatting into a string, for the system's "%d"/"%s" message patterns.
	std::string Printf(const char* Format, ...);
}

#pragma once

#include <cstdint>
#include <string>

namespace Orvix::Cli
{
	// "HOST:PORT" with a port from 1 to 65535 and nothing after it; false on anything else.
	bool SplitHostPort(const std::string& Text, std::string& OutHost, int32_t& OutPort);
}

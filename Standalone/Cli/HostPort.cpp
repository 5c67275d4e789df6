/*
 * Splits at the last colon, so "::1:6301" gives host "::1" and port 6301. A colon at the start or
 * the end fails.
 */
#include "Cli/HostPort.h"

#include <exception>

namespace Orvix::Cli
{
	bool SplitHostPort(const std::string& Text, std::string& OutHost, int32_t& OutPort)
	{
		const size_t Colon = Text.rfind(':');
		if (Colon == std::string::npos || Colon == 0 || Colon + 1 == Text.size())
		{
			return false;
		}
		OutHost = Text.substr(0, Colon);
		try
		{
			size_t Used = 0;
			const int Port = std::stoi(Text.substr(Colon + 1), &Used);
			OutPort = Port;
			// Trailing characters fail through Used, and a non-numeric or overflowing port throws,
			// which returns false.
			return Used == Text.size() - Colon - 1 && Port >= 1 && Port <= 65535;
		}
		catch (const std::exception&)
		{
			return false;
		}
	}
}

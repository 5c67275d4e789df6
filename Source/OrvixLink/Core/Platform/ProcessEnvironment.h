#pragma once

#include <string>

namespace Orvix
{
	// Sets an environment variable of this process only (inherited by processes it starts).
	// Returns false when the system refuses.
	bool SetProcessEnvironment(const std::string& Name, const std::string& Value);

	// The full path of the running executable (UTF-8), or empty when the system cannot say.
	std::string GetExecutablePath();
}

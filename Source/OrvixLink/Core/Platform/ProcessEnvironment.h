#pragma once

#include <optional>
#include <string>

namespace Orvix
{
	// An environment variable of this process as UTF-8, or nullopt when it is not set.
	std::optional<std::string> GetProcessEnvironment(const char* Name);

	// Sets an environment variable of this process only (inherited by processes it starts).
	// Returns false when the system refuses.
	bool SetProcessEnvironment(const std::string& Name, const std::string& Value);

	// The full path of the running executable (UTF-8), or empty when the system cannot say.
	std::string GetExecutablePath();
}

// Unreal builds every source of its module; OrvixLink.Build.cs says which system's belong.
#if !defined(ORVIX_WINDOWS_SOURCES) || !ORVIX_WINDOWS_SOURCES

#include "Core/Platform/ProcessEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Orvix
{
	// Copies the value that getenv points at into a string before returning. A variable that is
	// set but empty gives an empty string, not nullopt.
	std::optional<std::string> GetProcessEnvironment(const char* Name)
	{
		const char* Value = std::getenv(Name);
		return Value ? std::optional<std::string>(Value) : std::nullopt;
	}

	bool SetProcessEnvironment(const std::string& Name, const std::string& Value)
	{
		// The final argument 1 makes setenv replace any existing value instead of keeping it.
		return ::setenv(Name.c_str(), Value.c_str(), 1) == 0;
	}

	std::string GetExecutablePath()
	{
		std::error_code Error;
		// Reads the link the system keeps at /proc/self/exe. Any error, such as that path not
		// existing, gives an empty string instead of throwing.
		const std::filesystem::path Path = std::filesystem::read_symlink("/proc/self/exe", Error);
		return Error ? std::string() : Path.string();
	}
}

#endif

/*
 * Sets this process's environment variables with setenv, overwriting existing values, and reads
 * the executable path from the /proc/self/exe link.
 */
#include "Core/Platform/ProcessEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Orvix
{
	bool SetProcessEnvironment(const std::string& Name, const std::string& Value)
	{
		return ::setenv(Name.c_str(), Value.c_str(), 1) == 0;
	}

	std::string GetExecutablePath()
	{
		std::error_code Error;
		const std::filesystem::path Path = std::filesystem::read_symlink("/proc/self/exe", Error);
		return Error ? std::string() : Path.string();
	}
}

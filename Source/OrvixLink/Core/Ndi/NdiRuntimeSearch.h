#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Orvix
{
	enum class ENdiRuntimeSystem
	{
		Windows,
		Linux,
		MacOS,
	};

	// The system this build runs on.
	ENdiRuntimeSystem CurrentNdiRuntimeSystem();

	// Every candidate path of the runtime search, in order, for a system and an environment
	// lookup (nullopt for an unset variable). Pure: tested for Windows on any machine.
	std::vector<std::string> BuildNdiRuntimeCandidates(
		ENdiRuntimeSystem System, const std::function<std::optional<std::string>(const char*)>& GetEnvironment);

	// The first candidate for which FileExists is true, or the empty string.
	std::string PickNdiRuntimeLibrary(
		const std::vector<std::string>& Candidates, const std::function<bool(const std::string&)>& FileExists);

	// The candidates of this machine: its system and its environment, in search order.
	std::vector<std::string> CurrentNdiRuntimeCandidates();

	// The search's existence test: a regular file at Path (UTF-8).
	bool NdiRuntimeFileExists(const std::string& Path);

	// The whole search on this machine: its environment and its files. Empty when none exists.
	std::string FindNdiRuntimeLibrary();

	// "NDI runtime not found: install the free NDI Tools (<download address>)"
	const std::string& NdiRuntimeNotFoundText();
}

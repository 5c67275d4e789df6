#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace Orvix::Host
{
	// Makes the new bytes of a file from its current ones (null when there is no file yet); false
	// with the reason to leave the file as it is.
	using FFileUpdate = std::function<bool(const std::string* CurrentBytes, std::string& OutNewBytes, std::string& OutError)>;

	// Rewrites the file at Path, which is not followed if it is a link, as one step: writers of the
	// same file wait for each other (up to a few seconds), the new bytes go to a fresh private file
	// beside it that then replaces it, keeping its mode, owner and group. Refuses a folder, anything
	// but a regular file and a read-only file. False with OutWhy completing "<path> ..." on failure.
	bool UpdateFile(const std::filesystem::path& Path, const FFileUpdate& Update, std::string& OutWhy);
}

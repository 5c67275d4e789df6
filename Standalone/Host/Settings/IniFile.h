#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvix::Host
{
	using FIniEntry = std::pair<std::string, std::string>; // key, raw value text

	// The key=value lines of one [Section] of an engine ini text, in file order (a key may repeat;
	// the last one wins when read). Comment lines (';' or '#') and array keys ('+', '-', '.', '!')
	// are skipped.
	std::vector<FIniEntry> ReadIniSection(std::string_view Text, std::string_view Section);

	// Text with each key of Values set in [Section] (keys matched without case): an existing line is
	// rewritten in place, a new key goes after the section's last entry, a missing section is added
	// at the end. Every other line stays byte for byte, line endings included.
	std::string WriteIniValues(std::string_view Text, std::string_view Section, const std::vector<FIniEntry>& Values);
}

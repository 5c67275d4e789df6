/*
 * Compares configuration names without case and trims blanks off values. Both work on string
 * views, so nothing is copied. Each byte is cast to unsigned char before the <cctype> calls, so
 * bytes above 127 are safe to pass.
 */
#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace Orvix
{
	// The configuration file's text rules: names match without case, values lose surrounding blanks.
	inline bool EqualsIgnoringCase(std::string_view A, std::string_view B)
	{
		// Sizes are compared first, so std::equal never reads past the end of B.
		return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
			return std::tolower(static_cast<unsigned char>(X)) == std::tolower(static_cast<unsigned char>(Y));
		});
	}

	inline std::string_view TrimBlanks(std::string_view Text)
	{
		while (!Text.empty() && std::isspace(static_cast<unsigned char>(Text.front())))
		{
			Text.remove_prefix(1);
		}
		while (!Text.empty() && std::isspace(static_cast<unsigned char>(Text.back())))
		{
			Text.remove_suffix(1);
		}
		return Text;
	}
}

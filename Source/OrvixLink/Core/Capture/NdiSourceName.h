#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Orvix
{
	inline constexpr int32_t NdiSourceNameMaxUtf16Units = 60;

	// The source name sent to NDI: "Orvix Unreal" for an empty Name, otherwise Name cut to at most
	// 60 UTF-16 units without splitting a character (one unit less when the 60th would split a
	// surrogate pair). Bytes that are not valid UTF-8 become U+FFFD, so the result is always
	// valid UTF-8.
	std::string MakeNdiSourceName(std::string_view Name);

	// Whether an NDI source's full name ends with Suffix, ASCII letters compared without case
	// (other bytes exactly, so a UTF-8 suffix matches whole characters only).
	bool NdiSourceNameEndsWith(std::string_view FullName, std::string_view Suffix);
}

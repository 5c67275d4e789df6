#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Orvix
{
	// The code point that starts at Index, and Index moved past it. False for bytes that are no
	// valid UTF-8 (overlong, surrogate, beyond U+10FFFF, cut short): Index then skips the longest
	// start of a sequence they make, so each invalid stretch counts once.
	bool NextUtf8CodePoint(std::string_view Text, size_t& Index, char32_t& OutCodePoint);

	// Appends the code point as UTF-8.
	void AppendUtf8(std::string& Text, char32_t CodePoint);

	// Text from the network or a file made fit to print: each invalid stretch becomes U+FFFD.
	std::string ToValidUtf8(std::string_view Text);
}

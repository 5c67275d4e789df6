#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orvix::Cli
{
	// One datagram written as hexadecimal: white space ignored, '#' starts a comment.
	// False with the reason when a character is not hexadecimal or a digit is left over;
	// an empty or comment-only text gives true with no bytes.
	bool ParseHexDatagram(std::string_view Text, std::vector<uint8_t>& OutBytes, std::string& OutError);

	std::string ToHex(const uint8_t* Data, size_t Size);
}

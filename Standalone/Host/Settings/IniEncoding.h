#pragma once

#include <string>
#include <string_view>

namespace Orvix::Host
{
	// How an ini file's bytes encode its text; the engine reads all four.
	enum class EIniEncoding
	{
		Utf8,
		Utf8WithMark,
		Utf16LittleEndian, // with its byte-order mark, as every UTF-16 file the engine reads
		Utf16BigEndian,
	};

	// The file's text as UTF-8 without a byte-order mark, and the encoding it was found in.
	// False with the reason for UTF-16 that is cut short or holds a lone surrogate, and for text
	// without a mark that holds NUL bytes (UTF-16 without its mark).
	bool DecodeIniText(std::string_view Bytes, std::string& OutText, EIniEncoding& OutEncoding, std::string& OutError);

	// The UTF-8 text in the file's encoding, mark included. Bytes that are no UTF-8 cannot be
	// written as UTF-16 and become U+FFFD there.
	std::string EncodeIniText(std::string_view Text, EIniEncoding Encoding);
}

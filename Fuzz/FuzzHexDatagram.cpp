/*
 * Fuzzes the hex datagram parser: a refusal must say why, an accepted line yields at most half its
 * length in bytes, and ToHex of the result parses back to the same bytes.
 */
#include "Cli/HexDatagram.h"
#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	using namespace Orvix;
	const std::string Line(reinterpret_cast<const char*>(Data), Size);
	std::vector<uint8_t> Bytes;
	std::string Error;
	if (!Cli::ParseHexDatagram(Line, Bytes, Error))
	{
		Fuzz::Require(!Error.empty(), "a refused line says why");
		return 0;
	}
	// For example, a line of 5 characters can yield at most two bytes.
	Fuzz::Require(Bytes.size() * 2 <= Size, "every byte comes from two digits of the line");
	// What the parser read, written out and read again, is the same datagram.
	std::vector<uint8_t> Again;
	Fuzz::Require(Cli::ParseHexDatagram(Cli::ToHex(Bytes.data(), Bytes.size()), Again, Error), "ToHex output parses");
	Fuzz::Require(Again == Bytes, "hex round trip keeps the bytes");
	return 0;
}

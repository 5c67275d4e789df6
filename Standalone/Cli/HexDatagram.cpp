/*
 * Converts between datagram bytes and hexadecimal text for the command-line tools.
 * ParseHexDatagram reads two digits per byte, skipping white space and stopping at '#', and ToHex
 * writes lowercase pairs.
 */
#include "Cli/HexDatagram.h"

#include <cctype>

namespace Orvix::Cli
{
	namespace
	{
		// Gives a digit's value in ASCII order, or −1 for a character that is not hexadecimal.
		int HexValue(char Character)
		{
			if (Character >= '0' && Character <= '9')
			{
				return Character - '0';
			}
			if (Character >= 'a' && Character <= 'f')
			{
				return Character - 'a' + 10;
			}
			if (Character >= 'A' && Character <= 'F')
			{
				return Character - 'A' + 10;
			}
			return -1;
		}
	}

	bool ParseHexDatagram(std::string_view Text, std::vector<uint8_t>& OutBytes, std::string& OutError)
	{
		// Cleared first, so after a failure OutBytes holds only the bytes completed before the
		// error.
		OutBytes.clear();
		// Holds the first digit of a pair, or −1 when none is pending. "4f 56" gives 0x4F, 0x56,
		// and "4 f" also gives 0x4F.
		int Pending = -1;
		size_t Column = 0;
		for (const char Character : Text)
		{
			// Columns count every character from 1, spaces included.
			++Column;
			if (Character == '#')
			{
				break;
			}
			if (std::isspace(static_cast<unsigned char>(Character)))
			{
				continue;
			}
			const int Value = HexValue(Character);
			if (Value < 0)
			{
				OutError.assign(1, '\'');
				OutError.push_back(Character);
				OutError.append("' at column ").append(std::to_string(Column)).append(" is not a hexadecimal digit");
				return false;
			}
			if (Pending < 0)
			{
				Pending = Value;
			}
			else
			{
				OutBytes.push_back(static_cast<uint8_t>(Pending * 16 + Value));
				Pending = -1;
			}
		}
		if (Pending >= 0)
		{
			// The digit count is bytes × 2 + 1: "abc" makes one byte, leaves one digit over and
			// reports 3.
			OutError = "odd number of hexadecimal digits (" + std::to_string(OutBytes.size() * 2 + 1) + ")";
			return false;
		}
		return true;
	}

	std::string ToHex(const uint8_t* Data, size_t Size)
	{
		static constexpr char Digits[] = "0123456789abcdef";
		std::string Text;
		Text.reserve(Size * 2);
		for (size_t Index = 0; Index < Size; ++Index)
		{
			// High nibble first: 0xA5 becomes "a5".
			Text.push_back(Digits[Data[Index] >> 4]);
			Text.push_back(Digits[Data[Index] & 0x0F]);
		}
		return Text;
	}
}

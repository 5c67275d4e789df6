/*
 * Converts ini file bytes to UTF-8 text and back, recording which of four encodings they came in
 * so a rewrite can keep it. Decoding tests the byte-order marks first and converts UTF-16 units to
 * UTF-8 one code point at a time. Encoding puts the mark back and converts UTF-8 to UTF-16 units,
 * joining or splitting surrogate pairs along the way.
 */
#include "Host/Settings/IniEncoding.h"

#include "Core/Platform/Utf8Text.h"

#include <cstdint>

namespace Orvix::Host
{
	namespace
	{
		constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
		constexpr std::string_view Utf16LittleEndianMark = "\xFF\xFE";
		constexpr std::string_view Utf16BigEndianMark = "\xFE\xFF";

		bool DecodeUtf16(std::string_view Bytes, bool bBigEndian, std::string& OutText, std::string& OutError)
		{
			if (Bytes.size() % 2 != 0)
			{
				OutError = "its UTF-16 text ends in half a character";
				return false;
			}
			const auto Unit = [&](size_t Index) {
				const uint8_t First = static_cast<uint8_t>(Bytes[Index]);
				const uint8_t Second = static_cast<uint8_t>(Bytes[Index + 1]);
				// Assembles one 16-bit unit from a byte pair: the little-endian bytes 0x41 0x00
				// give 0x0041.
				return bBigEndian ? char32_t((First << 8) | Second) : char32_t((Second << 8) | First);
			};
			OutText.clear();
			OutText.reserve(Bytes.size() / 2);
			for (size_t Index = 0; Index < Bytes.size(); Index += 2)
			{
				char32_t CodePoint = Unit(Index);
				// A high surrogate followed by another unit may start a pair; one at the very end
				// stays lone and fails below.
				if (CodePoint >= 0xD800 && CodePoint <= 0xDBFF && Index + 2 < Bytes.size())
				{
					const char32_t Low = Unit(Index + 2);
					if (Low >= 0xDC00 && Low <= 0xDFFF)
					{
						// 0xD83D then 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
						CodePoint = 0x10000 + ((CodePoint - 0xD800) << 10) + (Low - 0xDC00);
						Index += 2;
					}
				}
				// Reached by a low surrogate on its own, or by a high one not followed by a low
				// one.
				if (CodePoint >= 0xD800 && CodePoint <= 0xDFFF)
				{
					OutError = "its UTF-16 text holds a lone surrogate";
					return false;
				}
				AppendUtf8(OutText, CodePoint);
			}
			return true;
		}

		void AppendUtf16Unit(std::string& Bytes, char32_t Unit, bool bBigEndian)
		{
			const char High = static_cast<char>((Unit >> 8) & 0xFF);
			const char Low = static_cast<char>(Unit & 0xFF);
			Bytes.push_back(bBigEndian ? High : Low);
			Bytes.push_back(bBigEndian ? Low : High);
		}

		std::string EncodeUtf16(std::string_view Text, bool bBigEndian)
		{
			std::string Bytes(bBigEndian ? Utf16BigEndianMark : Utf16LittleEndianMark);
			Bytes.reserve(Bytes.size() + Text.size() * 2);
			size_t Index = 0;
			while (Index < Text.size())
			{
				char32_t CodePoint = 0;
				if (!NextUtf8CodePoint(Text, Index, CodePoint))
				{
					// Bytes that NextUtf8CodePoint rejects are written as U+FFFD, since UTF-16
					// cannot carry them.
					CodePoint = 0xFFFD;
				}
				if (CodePoint >= 0x10000)
				{
					// 0x1F600 becomes 0xF600 after the subtraction, giving the pair 0xD83D and
					// 0xDE00.
					AppendUtf16Unit(Bytes, 0xD800 + ((CodePoint - 0x10000) >> 10), bBigEndian);
					AppendUtf16Unit(Bytes, 0xDC00 + ((CodePoint - 0x10000) & 0x3FF), bBigEndian);
				}
				else
				{
					AppendUtf16Unit(Bytes, CodePoint, bBigEndian);
				}
			}
			return Bytes;
		}
	}

	bool DecodeIniText(std::string_view Bytes, std::string& OutText, EIniEncoding& OutEncoding, std::string& OutError)
	{
		// The marks are tested before the NUL check, because UTF-16 text with a mark normally
		// holds NUL bytes.
		if (Bytes.starts_with(Utf16LittleEndianMark))
		{
			OutEncoding = EIniEncoding::Utf16LittleEndian;
			return DecodeUtf16(Bytes.substr(Utf16LittleEndianMark.size()), false, OutText, OutError);
		}
		if (Bytes.starts_with(Utf16BigEndianMark))
		{
			OutEncoding = EIniEncoding::Utf16BigEndian;
			return DecodeUtf16(Bytes.substr(Utf16BigEndianMark.size()), true, OutText, OutError);
		}
		if (Bytes.starts_with(Utf8Mark))
		{
			OutEncoding = EIniEncoding::Utf8WithMark;
			OutText = Bytes.substr(Utf8Mark.size());
			return true;
		}
		// UTF-8 and Latin-1 text hold no NUL; UTF-16 without a mark is full of them. The engine reads that
		// as neither, and a UTF-8 line written into it would only add to the damage.
		if (Bytes.find('\0') != std::string_view::npos)
		{
			OutError = "it holds NUL bytes, as UTF-16 without a byte-order mark would: save it as UTF-8 or as UTF-16 with a mark";
			return false;
		}
		// Without a mark the bytes are kept as they are, so a Latin-1 value survives a write.
		OutEncoding = EIniEncoding::Utf8;
		OutText = Bytes;
		return true;
	}

	std::string EncodeIniText(std::string_view Text, EIniEncoding Encoding)
	{
		switch (Encoding)
		{
		case EIniEncoding::Utf8:
			return std::string(Text);
		case EIniEncoding::Utf8WithMark:
			return std::string(Utf8Mark) + std::string(Text);
		case EIniEncoding::Utf16LittleEndian:
			return EncodeUtf16(Text, false);
		case EIniEncoding::Utf16BigEndian:
			return EncodeUtf16(Text, true);
		}
		// Reached only by an enum value outside the four named ones; the text is then written
		// unchanged.
		return std::string(Text);
	}
}

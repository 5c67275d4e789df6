/*
 * Makes the name an NDI source announces. The input is decoded one code point at a time, with each
 * invalid byte replaced by U+FFFD, then re-encoded, stopping before the UTF-16 length would pass
 * the limit. Also matches a suffix on full source names, folding ASCII letters only.
 */
#include "Core/Capture/NdiSourceName.h"

namespace Orvix
{
	namespace
	{
		constexpr char32_t ReplacementCharacter = 0xFFFD;

		// Decodes one code point at Text[Index], advancing Index; an invalid sequence yields
		// U+FFFD and consumes one byte, so decoding always moves on.
		char32_t DecodeUtf8(std::string_view Text, size_t& Index)
		{
			const unsigned char Lead = static_cast<unsigned char>(Text[Index]);
			int32_t Trailing = 0;
			char32_t CodePoint = 0;
			char32_t Minimum = 0;
			if (Lead < 0x80)
			{
				++Index;
				return Lead;
			}
			// Lead bytes C0 and C1 could only start overlong two-byte forms, and F5 to FF only
			// values past U+10FFFF. They fall to the replacement branch, as do stray continuation
			// bytes 80 to BF.
			if (Lead >= 0xC2 && Lead <= 0xDF)
			{
				Trailing = 1;
				CodePoint = Lead & 0x1Fu;
				Minimum = 0x80;
			}
			else if (Lead >= 0xE0 && Lead <= 0xEF)
			{
				Trailing = 2;
				CodePoint = Lead & 0x0Fu;
				Minimum = 0x800;
			}
			else if (Lead >= 0xF0 && Lead <= 0xF4)
			{
				Trailing = 3;
				CodePoint = Lead & 0x07u;
				Minimum = 0x10000;
			}
			else
			{
				++Index;
				return ReplacementCharacter;
			}
			// The lead needs Trailing bytes after it: with Index 5 in a 7-byte text and Trailing
			// 2, only one byte follows (7 - 5 = 2 <= 2), so the lead is replaced.
			if (Text.size() - Index <= static_cast<size_t>(Trailing))
			{
				++Index;
				return ReplacementCharacter;
			}
			// A bad continuation byte replaces only the lead; decoding resumes at that byte, which
			// is then read on its own.
			for (int32_t Offset = 1; Offset <= Trailing; ++Offset)
			{
				const unsigned char Next = static_cast<unsigned char>(Text[Index + static_cast<size_t>(Offset)]);
				if ((Next & 0xC0u) != 0x80u)
				{
					++Index;
					return ReplacementCharacter;
				}
				// For E2 82 AC: 0x02, then (0x02 << 6) | 0x02 = 0x82, then (0x82 << 6) | 0x2C =
				// 0x20AC.
				CodePoint = (CodePoint << 6) | (Next & 0x3Fu);
			}
			// Overlong forms, UTF-16 surrogates and values past U+10FFFF are not characters.
			if (CodePoint < Minimum || (CodePoint >= 0xD800 && CodePoint <= 0xDFFF) || CodePoint > 0x10FFFF)
			{
				++Index;
				return ReplacementCharacter;
			}
			Index += static_cast<size_t>(Trailing) + 1;
			return CodePoint;
		}

		void AppendUtf8(std::string& Out, char32_t CodePoint)
		{
			// DecodeUtf8 yields only scalar values up to U+10FFFF, U+FFFD included, so these four
			// ranges cover every input.
			if (CodePoint < 0x80)
			{
				Out += static_cast<char>(CodePoint);
			}
			else if (CodePoint < 0x800)
			{
				Out += static_cast<char>(0xC0 | (CodePoint >> 6));
				Out += static_cast<char>(0x80 | (CodePoint & 0x3F));
			}
			else if (CodePoint < 0x10000)
			{
				Out += static_cast<char>(0xE0 | (CodePoint >> 12));
				Out += static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F));
				Out += static_cast<char>(0x80 | (CodePoint & 0x3F));
			}
			else
			{
				Out += static_cast<char>(0xF0 | (CodePoint >> 18));
				Out += static_cast<char>(0x80 | ((CodePoint >> 12) & 0x3F));
				Out += static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F));
				Out += static_cast<char>(0x80 | (CodePoint & 0x3F));
			}
		}
	}

	std::string MakeNdiSourceName(std::string_view Name)
	{
		if (Name.empty())
		{
			return "Orvix Unreal";
		}
		std::string Result;
		int32_t Utf16Units = 0;
		size_t Index = 0;
		while (Index < Name.size())
		{
			const char32_t CodePoint = DecodeUtf8(Name, Index);
			// Code points from U+10000 take a surrogate pair in UTF-16 and count two units. With
			// 59 units used, such a point would need 61, so the name ends at 59.
			const int32_t Units = CodePoint >= 0x10000 ? 2 : 1;
			if (Utf16Units + Units > NdiSourceNameMaxUtf16Units)
			{
				// The name is cut at a whole character and the rest dropped, so a later one-unit
				// character never fills the gap.
				break;
			}
			Utf16Units += Units;
			AppendUtf8(Result, CodePoint);
		}
		return Result;
	}

	bool NdiSourceNameEndsWith(std::string_view FullName, std::string_view Suffix)
	{
		// A suffix longer than the name never matches; an empty suffix always does.
		if (Suffix.size() > FullName.size())
		{
			return false;
		}
		const auto LowerAscii = [](char Character) {
			return (Character >= 'A' && Character <= 'Z') ? static_cast<char>(Character - 'A' + 'a') : Character;
		};
		const std::string_view Tail = FullName.substr(FullName.size() - Suffix.size());
		for (size_t Index = 0; Index < Suffix.size(); ++Index)
		{
			if (LowerAscii(Tail[Index]) != LowerAscii(Suffix[Index]))
			{
				return false;
			}
		}
		return true;
	}
}

/*
 * Decodes and repairs UTF-8. NextUtf8CodePoint reads one code point and advances the index, and
 * AppendUtf8 encodes one. ToValidUtf8 copies valid sequences unchanged and puts U+FFFD in place of
 * each invalid one.
 */
#include "Core/Platform/Utf8Text.h"

#include <cstdint>

namespace Orvix
{
	namespace
	{
		constexpr char32_t ReplacementCharacter = 0xFFFD;

		bool IsContinuation(uint8_t Byte)
		{
			return (Byte & 0xC0) == 0x80;
		}
	}

	bool NextUtf8CodePoint(std::string_view Text, size_t& Index, char32_t& OutCodePoint)
	{
		// Precondition: Index < Text.size(). It is not checked here.
		const uint8_t Lead = static_cast<uint8_t>(Text[Index]);
		if (Lead < 0x80)
		{
			OutCodePoint = Lead;
			++Index;
			return true;
		}
		int32_t Length = 0;
		char32_t CodePoint = 0;
		// The second byte's range rules out overlong forms, surrogates and values past U+10FFFF.
		uint8_t SecondMin = 0x80;
		uint8_t SecondMax = 0xBF;
		if (Lead >= 0xC2 && Lead <= 0xDF)
		{
			Length = 2;
			CodePoint = Lead & 0x1F;
		}
		else if (Lead >= 0xE0 && Lead <= 0xEF)
		{
			Length = 3;
			CodePoint = Lead & 0x0F;
			// E0 80 80 would spell U+0000 in three bytes and ED A0 80 would be the surrogate
			// U+D800; these limits reject both.
			SecondMin = Lead == 0xE0 ? 0xA0 : 0x80;
			SecondMax = Lead == 0xED ? 0x9F : 0xBF;
		}
		else if (Lead >= 0xF0 && Lead <= 0xF4)
		{
			Length = 4;
			CodePoint = Lead & 0x07;
			SecondMin = Lead == 0xF0 ? 0x90 : 0x80;
			SecondMax = Lead == 0xF4 ? 0x8F : 0xBF;
		}
		else
		{
			// Stray continuation bytes, C0, C1 and F5 to FF never start a valid sequence; one byte
			// is skipped.
			++Index;
			return false;
		}
		size_t Next = Index + 1;
		for (int32_t Position = 1; Position < Length; ++Position, ++Next)
		{
			if (Next >= Text.size())
			{
				// Index lands on the byte that failed, not past it, so that byte is read again as
				// a lead. "E2 82 41" gives one U+FFFD and then 'A'.
				Index = Next;
				return false;
			}
			const uint8_t Byte = static_cast<uint8_t>(Text[Next]);
			const bool bInRange = Position == 1 ? Byte >= SecondMin && Byte <= SecondMax : IsContinuation(Byte);
			if (!bInRange)
			{
				Index = Next;
				return false;
			}
			// For C3 A9 the lead gives 0x03, and then (0x03 << 6) | 0x29 gives 0xE9.
			CodePoint = (CodePoint << 6) | (Byte & 0x3F);
		}
		Index = Next;
		OutCodePoint = CodePoint;
		return true;
	}

	void AppendUtf8(std::string& Text, char32_t CodePoint)
	{
		if (CodePoint < 0x80)
		{
			Text.push_back(static_cast<char>(CodePoint));
		}
		else if (CodePoint < 0x800)
		{
			Text.push_back(static_cast<char>(0xC0 | (CodePoint >> 6)));
			Text.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
		}
		else if (CodePoint < 0x10000)
		{
			Text.push_back(static_cast<char>(0xE0 | (CodePoint >> 12)));
			Text.push_back(static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F)));
			Text.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
		}
		else
		{
			// Assumes CodePoint is at most 0x10FFFF; here it is only ever called with U+FFFD.
			Text.push_back(static_cast<char>(0xF0 | (CodePoint >> 18)));
			Text.push_back(static_cast<char>(0x80 | ((CodePoint >> 12) & 0x3F)));
			Text.push_back(static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F)));
			Text.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
		}
	}

	std::string ToValidUtf8(std::string_view Text)
	{
		std::string Result;
		Result.reserve(Text.size());
		size_t Index = 0;
		while (Index < Text.size())
		{
			const size_t Start = Index;
			char32_t CodePoint = 0;
			if (NextUtf8CodePoint(Text, Index, CodePoint))
			{
				// Copies the original bytes instead of encoding again; they are already valid.
				Result.append(Text.substr(Start, Index - Start));
			}
			else
			{
				AppendUtf8(Result, ReplacementCharacter);
			}
		}
		return Result;
	}
}

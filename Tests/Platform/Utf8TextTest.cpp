/*
 * Checks that ToValidUtf8 keeps valid text, embedded zero bytes included, and replaces invalid
 * bytes with R. Checks that AppendUtf8 followed by NextUtf8CodePoint gives back each code point,
 * with Index at the text's end.
 */
#include "Core/Platform/Utf8Text.h"

#include <gtest/gtest.h>

namespace Orvix
{
	TEST(Utf8TextTest, InvalidStretchesBecomeOneReplacementEach)
	{
		const std::string R = "\xEF\xBF\xBD";
		// A cut-short sequence becomes one R, but an overlong, surrogate or out-of-range sequence
		// gives one R per byte, such as four for BeyondU10FFFF.
		const struct
		{
			const char* Name;
			std::string Text;
			std::string Expected;
		} Cases[] = {
			{"Ascii", "Orvix Talent 1", "Orvix Talent 1"},
			{"ValidTwoThreeFourBytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xA5", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xA5"},
			{"ByteFF", "Studio \xFF A", "Studio " + R + " A"},
			{"Latin1Name", "Cam\xE9ra", "Cam" + R + "ra"},
			{"LoneContinuation", "a\x80z", "a" + R + "z"},
			{"CutShortAtTheEnd", "ab\xE2\x82", "ab" + R},
			{"CutShortBeforeAscii", "\xE2\x82z", R + "z"},
			{"Overlong", "\xC0\xAF", R + R},
			{"OverlongThreeBytes", "\xE0\x80\xAF", R + R + R},
			{"Surrogate", "\xED\xA0\x80", R + R + R},
			{"BeyondU10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
			{"EmbeddedZeroKept", std::string("a\0b", 3), std::string("a\0b", 3)},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			EXPECT_EQ(ToValidUtf8(Case.Text), Case.Expected);
		}
	}

	TEST(Utf8TextTest, CodePointsRoundTripThroughAppend)
	{
		for (const char32_t CodePoint : {U'A', U'\u00E9', U'\u20AC', U'\uFFFD', U'\U0001F3A5', U'\U0010FFFF'})
		{
			std::string Text;
			AppendUtf8(Text, CodePoint);
			size_t Index = 0;
			char32_t Read = 0;
			// Index advances past the bytes read, so for a single code point it ends at the text's
			// size.
			ASSERT_TRUE(NextUtf8CodePoint(Text, Index, Read));
			EXPECT_EQ(Read, CodePoint);
			EXPECT_EQ(Index, Text.size());
		}
	}
}

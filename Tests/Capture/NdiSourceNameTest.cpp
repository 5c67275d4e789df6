/*
 * Checks MakeNdiSourceName and NdiSourceNameEndsWith against tables of cases. Names are cut at
 * sixty UTF-16 units without splitting a character, empty input gets a default, malformed UTF-8
 * comes back replaced, and every result must be well-formed UTF-8. The suffix check folds the case
 * of ASCII letters only.
 */
#include "Core/Capture/NdiSourceName.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvix
{
	namespace
	{
		// U+1F3A5 (movie camera): four UTF-8 bytes, a surrogate pair in UTF-16.
		const std::string Camera = "\xF0\x9F\x8E\xA5";
		// U+00E9: two UTF-8 bytes, one UTF-16 unit.
		const std::string EAcute = "\xC3\xA9";

		// Name labels the case in SCOPED_TRACE, so a failing row is reported by name.
		struct FNameCase
		{
			const char* Name;
			std::string Input;
			std::string Expected;
		};

		std::string Repeat(const std::string& Text, int Count)
		{
			std::string Repeated;
			for (int Index = 0; Index < Count; ++Index)
			{
				Repeated += Text;
			}
			return Repeated;
		}

		// Checks each sequence's length from its lead byte and that every byte after the lead is a
		// continuation byte with top bits 10; a sequence running past the end fails.
		bool IsValidUtf8(const std::string& Text)
		{
			size_t Index = 0;
			while (Index < Text.size())
			{
				const unsigned char Lead = static_cast<unsigned char>(Text[Index]);
				// Leads below 0x80 take one byte, 0xC2 to 0xDF two, 0xE0 to 0xEF three, 0xF0 and
				// above four; 0x80 to 0xC1 gives 0 and fails.
				const size_t Length = Lead < 0x80 ? 1 : Lead >= 0xF0 ? 4 : Lead >= 0xE0 ? 3 : Lead >= 0xC2 ? 2 : 0;
				if (Length == 0 || Index + Length > Text.size())
				{
					return false;
				}
				for (size_t Offset = 1; Offset < Length; ++Offset)
				{
					if ((static_cast<unsigned char>(Text[Index + Offset]) & 0xC0) != 0x80)
					{
						return false;
					}
				}
				Index += Length;
			}
			return true;
		}
	}

	TEST(NdiSourceNameTest, CutsAtSixtyUtf16UnitsWithoutSplittingACharacter)
	{
		// The pair cases are traced in UTF-16 units: 58 letters plus the two-unit camera make
		// exactly 60 and are kept, while 59 plus two would be 61, so the whole camera goes rather
		// than half of it.
		const FNameCase Cases[] = {
			{"EmptyGivesDefault", "", "Orvix Unreal"},
			{"ShortKept", "Stage A", "Stage A"},
			{"ExactlySixtyKept", std::string(60, 'a'), std::string(60, 'a')},
			{"SeventyFiveCutToSixty", std::string(75, 'b'), std::string(60, 'b')},
			{"TwoByteCharactersCountOnceEach", Repeat(EAcute, 70), Repeat(EAcute, 60)},
			{"OneTwoByteCharacterKept", EAcute, EAcute},
			{"PairEndingAtSixtyKept", std::string(58, 'c') + Camera + "tail", std::string(58, 'c') + Camera},
			{"PairSplitAtSixtyDropped", std::string(59, 'd') + Camera + "tail", std::string(59, 'd')},
			{"InvalidByteReplaced",
				"A\xFF"
				"B",
				"A\xEF\xBF\xBD"
				"B"},
			{"TruncatedSequenceReplaced",
				"Name"
				"\xE2\x82",
				"Name\xEF\xBF\xBD\xEF\xBF\xBD"},
			{"OverlongReplaced", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
			{"EncodedSurrogateReplaced", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
		};
		for (const FNameCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			const std::string Result = MakeNdiSourceName(Case.Input);
			EXPECT_EQ(Result, Case.Expected);
			EXPECT_TRUE(IsValidUtf8(Result));
		}
	}

	namespace
	{
		struct FSuffixCase
		{
			const char* Name;
			const char* FullName;
			bool bMatches;
		};
	}

	// The suffix must end the full name exactly, so "12)" or a trailing space breaks the match
	// while letter case does not.
	TEST(NdiSourceNameTest, EndsWithMatchesTheTalentSuffixOnly)
	{
		const char* Suffix = "(Orvix Talent 1)";
		const FSuffixCase Cases[] = {
			{"SameCase", "STUDIO-PC (Orvix Talent 1)", true},
			{"OtherCase", "studio-pc (orvix talent 1)", true},
			{"ShoutedSuffix", "studio-pc (ORVIX TALENT 1)", true},
			{"ExactlyTheSuffix", "(Orvix Talent 1)", true},
			{"TwoDigitTalent", "STUDIO-PC (Orvix Talent 12)", false},
			{"GoesOnAfterTheParenthesis", "STUDIO-PC (Orvix Talent 1) backup", false},
			{"TrailingSpace", "STUDIO-PC (Orvix Talent 1) ", false},
			{"OtherTalent", "STUDIO-PC (Orvix Talent 2)", false},
			{"ShorterThanTheSuffix", "Talent 1)", false},
			{"Empty", "", false},
			{"NonAsciiBytesExact", "K\xC3\x96LN (Orvix Talent 1)", true},
		};
		for (const FSuffixCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			EXPECT_EQ(NdiSourceNameEndsWith(Case.FullName, Suffix), Case.bMatches);
		}
		// Only ASCII letters fold: a UTF-8 suffix still matches byte for byte.
		EXPECT_TRUE(NdiSourceNameEndsWith("PC (K\xC3\x96LN)", "(k\xC3\x96ln)"));
		EXPECT_FALSE(NdiSourceNameEndsWith("PC (K\xC3\x96LN)", "(k\xC3\xB6ln)"));
	}
}

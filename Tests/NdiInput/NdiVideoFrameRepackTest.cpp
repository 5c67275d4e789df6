#include "Core/Ndi/NdiVideoFrameRepack.h"

#include <gtest/gtest.h>

namespace Orvix
{
	namespace
	{
		struct FNameCase
		{
			const char* Name;
			const char* FullName;
			bool bMatches;
		};

		TEST(NdiSourceNameEndsWithTest, MatchesTheTalentSuffixOnly)
		{
			const char* Suffix = "(Orvix Talent 1)";
			const FNameCase Cases[] = {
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
			for (const FNameCase& Case : Cases)
			{
				SCOPED_TRACE(Case.Name);
				EXPECT_EQ(NdiSourceNameEndsWith(Case.FullName, Suffix), Case.bMatches);
			}
			// Only ASCII letters fold: a UTF-8 suffix still matches byte for byte.
			EXPECT_TRUE(NdiSourceNameEndsWith("PC (K\xC3\x96LN)", "(k\xC3\x96ln)"));
			EXPECT_FALSE(NdiSourceNameEndsWith("PC (K\xC3\x96LN)", "(k\xC3\xB6ln)"));
		}
	}
}

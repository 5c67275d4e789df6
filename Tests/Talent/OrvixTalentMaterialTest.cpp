/*
 * Checks the talent material's shade step. Colour is divided by alpha, with a floor so that zero
 * alpha stays finite, and then scaled by brightness. Alpha passes through unchanged as the opacity
 * mask, and a keep flag is set from one third upward.
 */
#include "Core/Talent/OrvixTalentMaterial.h"

#include <gtest/gtest.h>

namespace Orvix
{
	TEST(FOrvixTalentMaterialTest, UnpremultipliesByAlpha)
	{
		// Dividing by alpha 0.5 doubles each channel, so 0.4 becomes 0.8; a brightness of 1 leaves
		// the quotients as they are.
		const FOrvixTalentShade Shade = FOrvixTalentMaterial::Shade(0.4f, 0.2f, 0.1f, 0.5f, 1.0f);
		EXPECT_FLOAT_EQ(Shade.R, 0.8f);
		EXPECT_FLOAT_EQ(Shade.G, 0.4f);
		EXPECT_FLOAT_EQ(Shade.B, 0.2f);
		EXPECT_FLOAT_EQ(Shade.OpacityMask, 0.5f);
		EXPECT_TRUE(Shade.bKept);
	}

	TEST(FOrvixTalentMaterialTest, ZeroAlphaDividesByTheFloorAndIsMaskedOut)
	{
		// Dividing 0.01 by the floor gives 0.5, so the floor is 0.02; the mask stays at the raw
		// alpha of 0.
		const FOrvixTalentShade Shade = FOrvixTalentMaterial::Shade(0.01f, 0.0f, 0.0f, 0.0f, 1.0f);
		EXPECT_FLOAT_EQ(Shade.R, 0.5f);
		EXPECT_FLOAT_EQ(Shade.OpacityMask, 0.0f);
		EXPECT_FALSE(Shade.bKept);
	}

	TEST(FOrvixTalentMaterialTest, BrightnessScalesColourNotMask)
	{
		const FOrvixTalentShade One = FOrvixTalentMaterial::Shade(0.3f, 0.2f, 0.1f, 0.6f, 1.0f);
		const FOrvixTalentShade Two = FOrvixTalentMaterial::Shade(0.3f, 0.2f, 0.1f, 0.6f, 2.0f);
		EXPECT_FLOAT_EQ(Two.R, One.R * 2.0f);
		EXPECT_FLOAT_EQ(Two.G, One.G * 2.0f);
		EXPECT_FLOAT_EQ(Two.B, One.B * 2.0f);
		// Brightness multiplies only the colour, so the mask and keep flag match those of
		// brightness 1.
		EXPECT_FLOAT_EQ(Two.OpacityMask, One.OpacityMask);
		EXPECT_EQ(Two.bKept, One.bKept);
	}

	TEST(FOrvixTalentMaterialTest, MaskKeepsFromTheClipValueUp)
	{
		struct FCase
		{
			const char* Name;
			float Alpha;
			bool bKept;
		};
		// The boundary is inclusive: 0.33 falls just short of one third and is dropped, while
		// exactly 1/3 is kept.
		const FCase Cases[] = {
			{"JustBelowOneThird", 0.33f, false},
			{"AtOneThird", 1.0f / 3.0f, true},
			{"Opaque", 1.0f, true},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			EXPECT_EQ(FOrvixTalentMaterial::Shade(0.5f, 0.5f, 0.5f, Case.Alpha, 1.0f).bKept, Case.bKept);
		}
	}
}

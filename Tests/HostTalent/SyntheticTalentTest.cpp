/*
 * Checks FSyntheticTalent, which renders moving BGRA talent frames in a chosen alpha mode. Each
 * frame carries its number either in cells that ReadFrameNumber reads back or in a metadata
 * string. The tests cover the number's round trip and its truncation on narrow pictures, and the
 * transparent top rows when the cells are left out. They also cover the metadata parser's
 * strictness, the figure's coverage and motion, opaque output without alpha, and alpha-name
 * parsing. Through FOrvixTalentMaterial::Shade they check how each alpha mode shades at soft
 * edges.
 */
#include "Host/Talent/SyntheticTalent.h"

#include "Core/Talent/OrvixTalentMaterial.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Orvix::Host
{
	namespace
	{
		uint8_t AlphaAt(const std::vector<uint8_t>& Bgra, int32_t Width, int32_t X, int32_t Y)
		{
			// Alpha is the fourth byte of each BGRA texel, with rows tightly packed at Width
			// texels.
			return Bgra[(static_cast<size_t>(Y) * static_cast<size_t>(Width) + static_cast<size_t>(X)) * 4 + 3];
		}

		TEST(FSyntheticTalentTest, CarriesItsFrameNumber)
		{
			const FSyntheticTalent Talent(320, 180, ETalentAlpha::Premultiplied);
			std::vector<uint8_t> Bgra;
			// The values span small numbers, a byte boundary and a full 32-bit value; each must
			// read back exactly from a 320-wide frame.
			for (const uint32_t Frame : {0u, 1u, 2u, 255u, 65537u, 0xDEADBEEFu})
			{
				SCOPED_TRACE(Frame);
				Talent.Render(Frame, Bgra);
				ASSERT_EQ(Bgra.size(), 320u * 180u * 4u);
				EXPECT_EQ(FSyntheticTalent::ReadFrameNumber(Bgra.data(), 320, 180), Frame);
			}
			// A narrow picture carries the low bits only.
			const FSyntheticTalent Narrow(16, 16, ETalentAlpha::Premultiplied);
			Narrow.Render(7, Bgra);
			EXPECT_EQ(FSyntheticTalent::CounterBits(16, 16), 2);
			// With 2 counter bits only the low bits of 7 survive: 7 & 3 = 3.
			EXPECT_EQ(FSyntheticTalent::ReadFrameNumber(Bgra.data(), 16, 16), 3u);
		}

		// The demo's picture is for people: its talents once wore an opaque black bar of cells.
		TEST(FSyntheticTalentTest, WithoutCellsTheTopRowsStayTransparentAndTheNumberTravelsInMetadata)
		{
			// LeftOut drops the cells, so the top 8 rows must be fully transparent even for an
			// all-ones number.
			const FSyntheticTalent Talent(300, 600, ETalentAlpha::Premultiplied, EFrameNumberCells::LeftOut);
			std::vector<uint8_t> Bgra;
			Talent.Render(0xFFFFFFFFu, Bgra);
			for (int32_t Y = 0; Y < 8; ++Y)
			{
				for (int32_t X = 0; X < 300; ++X)
				{
					ASSERT_EQ(AlphaAt(Bgra, 300, X, Y), 0) << X << ", " << Y;
				}
			}
			EXPECT_EQ(FSyntheticTalent::FrameNumberMetadata(1234), "<orvix_frame number=\"1234\"/>");
			const struct
			{
				const char* Text;
				std::optional<uint32_t> Expected;
			} Cases[] = {
				{"<orvix_frame number=\"0\"/>", 0u},
				{"<orvix_frame number=\"4294967295\"/>", 4294967295u},
				{"<orvix_frame number=\"4294967296\"/>", std::nullopt},
				{"<orvix_frame number=\"12x\"/>", std::nullopt},
				{"<orvix_frame number=\"\"/>", std::nullopt},
				{"<other number=\"5\"/>", std::nullopt},
			};
			// Values past 32 bits, trailing characters, empty digits and a different element name
			// all give nullopt, and so does a null pointer.
			for (const auto& Case : Cases)
			{
				SCOPED_TRACE(Case.Text);
				EXPECT_EQ(FSyntheticTalent::ReadFrameNumberMetadata(Case.Text), Case.Expected);
			}
			EXPECT_EQ(FSyntheticTalent::ReadFrameNumberMetadata(nullptr), std::nullopt);
		}

		TEST(FSyntheticTalentTest, IsAFigureWithASoftEdgeOverTransparencyThatMoves)
		{
			const FSyntheticTalent Talent(640, 360, ETalentAlpha::Straight);
			std::vector<uint8_t> First;
			std::vector<uint8_t> Later;
			Talent.Render(0, First);
			Talent.Render(30, Later);
			size_t Transparent = 0;
			size_t Soft = 0;
			size_t Opaque = 0;
			for (size_t Alpha = 3; Alpha < First.size(); Alpha += 4)
			{
				Transparent += First[Alpha] == 0;
				Soft += First[Alpha] > 0 && First[Alpha] < 255;
				Opaque += First[Alpha] == 255;
			}
			// More than half of the pixels must be fully transparent.
			EXPECT_GT(Transparent, First.size() / 4 / 2);
			EXPECT_GT(Soft, 100u);
			EXPECT_GT(Opaque, 1000u);
			// The bottom-right corner lies outside the figure.
			EXPECT_EQ(AlphaAt(First, 640, 639, 359), 0);
			// Frames 0 and 30 must differ, so the figure moves with the frame number.
			EXPECT_NE(First, Later);
			// Straight alpha: a half-covered edge pixel keeps the figure's full colour.
			int EdgePixels = 0;
			for (size_t Pixel = 0; Pixel < First.size(); Pixel += 4)
			{
				if (First[Pixel + 3] > 0 && First[Pixel + 3] < 128)
				{
					++EdgePixels;
					EXPECT_GT(std::max({First[Pixel], First[Pixel + 1], First[Pixel + 2]}), 100);
				}
			}
			EXPECT_GT(EdgePixels, 0);
		}

		TEST(FSyntheticTalentTest, WithoutAlphaIsOpaqueOverBlack)
		{
			const FSyntheticTalent Talent(64, 64, ETalentAlpha::None);
			std::vector<uint8_t> Bgra;
			Talent.Render(5, Bgra);
			for (size_t Alpha = 3; Alpha < Bgra.size(); Alpha += 4)
			{
				// With ETalentAlpha::None every alpha is 255, yet the number 5 still reads back
				// from the cells.
				ASSERT_EQ(Bgra[Alpha], 255);
			}
			EXPECT_EQ(FSyntheticTalent::ReadFrameNumber(Bgra.data(), 64, 64), 5u);
		}

		// The material divides colour by alpha: a premultiplied edge shades to the figure's own
		// colour, a straight one to a brighter rim, which is why the stand-ins send premultiplied.
		TEST(FSyntheticTalentTest, PremultipliedEdgesShadeWithoutARimAndStraightOnesWithOne)
		{
			struct FCase
			{
				ETalentAlpha Alpha;
				bool bRim;
			};
			for (const FCase Case : {FCase{ETalentAlpha::Premultiplied, false}, FCase{ETalentAlpha::Straight, true}})
			{
				SCOPED_TRACE(TalentAlphaName(Case.Alpha));
				const FSyntheticTalent Talent(640, 360, Case.Alpha);
				std::vector<uint8_t> Bgra;
				Talent.Render(0, Bgra);
				// The figure's brightest full colour, from its opaque pixels (the counter cells left out).
				float FullRed = 0.0f;
				for (size_t Pixel = 0; Pixel < Bgra.size(); Pixel += 4)
				{
					// Pixel / 4 % 640 is the column; columns up to 100 are skipped to leave out
					// the counter cells.
					if (Bgra[Pixel + 3] == 255 && Pixel / 4 % 640 > 100)
					{
						FullRed = (std::max)(FullRed, Bgra[Pixel + 2] / 255.0f);
					}
				}
				ASSERT_GT(FullRed, 0.5f);
				float Brightest = 0.0f;
				int KeptEdges = 0;
				for (size_t Pixel = 0; Pixel < Bgra.size(); Pixel += 4)
				{
					const uint8_t Alpha = Bgra[Pixel + 3];
					// Shade takes red, green and blue in that order, so bytes 2, 1 and 0 of the
					// BGRA texel are passed, followed by alpha and 1.0.
					const FOrvixTalentShade Shade = FOrvixTalentMaterial::Shade(
						Bgra[Pixel + 2] / 255.0f, Bgra[Pixel + 1] / 255.0f, Bgra[Pixel] / 255.0f, Alpha / 255.0f, 1.0f);
					if (Alpha > 0 && Alpha < 255 && Shade.bKept && Pixel / 4 % 640 > 100)
					{
						++KeptEdges;
						Brightest = (std::max)(Brightest, Shade.R);
					}
				}
				ASSERT_GT(KeptEdges, 50);
				// A straight edge, divided by alpha again, comes out above 1.5 times the figure's
				// full red; a premultiplied edge stays within two codes of it.
				if (Case.bRim)
				{
					EXPECT_GT(Brightest, FullRed * 1.5f);
				}
				else
				{
					EXPECT_LE(Brightest, FullRed + 2.0f / 255.0f);
				}
			}
		}

		TEST(FSyntheticTalentTest, AlphaNamesRoundTrip)
		{
			for (const ETalentAlpha Alpha : {ETalentAlpha::Premultiplied, ETalentAlpha::Straight, ETalentAlpha::None})
			{
				// Each name from TalentAlphaName parses back to the same value, while the
				// capitalised word and the empty string both fail.
				EXPECT_EQ(ParseTalentAlpha(TalentAlphaName(Alpha)), Alpha);
			}
			EXPECT_FALSE(ParseTalentAlpha("Premultiplied"));
			EXPECT_FALSE(ParseTalentAlpha(""));
		}
	}
}

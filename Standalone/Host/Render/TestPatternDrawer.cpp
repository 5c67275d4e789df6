/*
 * Fills a picture of tightly packed four-byte pixels with a test pattern driven by the camera,
 * then stamps the frame number over its top-left corner. The background pass picks each pixel's
 * colour from the camera yaw, sideways location and pitch in Info. The digit pass then overwrites
 * pixels with scaled 3 by 5 glyphs, clipped at the right and bottom edges only.
 */
#include "Host/Render/TestPatternDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace Orvix::Host
{
	namespace
	{
		// 3 x 5 digit glyphs, one row per 3 bits, top row first.
		constexpr std::array<std::array<uint8_t, 5>, 10> DigitGlyphs = {{
			{7, 5, 5, 5, 7},
			{2, 6, 2, 2, 7},
			{7, 1, 7, 4, 7},
			{7, 1, 7, 1, 7},
			{5, 5, 7, 1, 1},
			{7, 4, 7, 1, 7},
			{7, 4, 7, 5, 7},
			{7, 1, 1, 1, 1},
			{7, 5, 7, 5, 7},
			{7, 5, 7, 1, 7},
		}};

		constexpr int32_t BarCount = 8;

		void FillPixel(uint8_t* Pixel, EPixelOrder Order, uint8_t R, uint8_t G, uint8_t B)
		{
			Pixel[RedIndex(Order)] = R;
			Pixel[1] = G;
			Pixel[BlueIndex(Order)] = B;
			Pixel[3] = 255;
		}

		// The remainder always lands in [0, Divisor), even for negative values: -3 with divisor 80
		// gives 77, where % alone gives -3.
		int32_t PositiveModulo(int64_t Value, int32_t Divisor)
		{
			const int64_t Remainder = Value % Divisor;
			return static_cast<int32_t>(Remainder < 0 ? Remainder + Divisor : Remainder);
		}
	}

	void FTestPatternDrawer::Draw(uint8_t* Pixels, FIntPoint Size, EPixelOrder Order, const FHostFrameInfo& Info)
	{
		if (Size.X <= 0 || Size.Y <= 0)
		{
			return;
		}
		// Width 640 gives a period of 80, so 40 light columns then 40 dark; the floor of 2 keeps
		// narrow pictures from taking a modulo by zero.
		const int32_t BarPeriod = (std::max)(Size.X / BarCount, 2);
		// One degree of yaw moves the bars a twentieth of the width, one centimetre sideways a pixel.
		const int64_t BarShift = std::llround(Info.CameraRotation.Yaw * Size.X / 20.0 + Info.CameraLocation.Y);
		// With height 480 and pitch 0 the band sits at row 240, and pitch 5 moves it up 120 rows;
		// the modulo wraps it back into the picture.
		const int32_t HorizonRow = PositiveModulo(std::llround(Size.Y / 2.0 - Info.CameraRotation.Pitch * Size.Y / 20.0), Size.Y);
		const int32_t HorizonHalfHeight = (std::max)(Size.Y / 60, 1);

		for (int32_t Y = 0; Y < Size.Y; ++Y)
		{
			uint8_t* Row = Pixels + static_cast<size_t>(Y) * static_cast<size_t>(Size.X) * 4;
			const uint8_t Blue = static_cast<uint8_t>(Y * 255 / (std::max)(Size.Y - 1, 1));
			const bool bHorizon = std::abs(Y - HorizonRow) <= HorizonHalfHeight;
			for (int32_t X = 0; X < Size.X; ++X)
			{
				const bool bBar = PositiveModulo(X + BarShift, BarPeriod) < BarPeriod / 2;
				if (bHorizon)
				{
					FillPixel(Row + X * 4, Order, 255, 200, 0);
				}
				else
				{
					FillPixel(Row + X * 4, Order, bBar ? 230 : 40, static_cast<uint8_t>(X * 255 / (std::max)(Size.X - 1, 1)), Blue);
				}
			}
		}

		const std::string Digits = std::to_string(Info.FrameNumber);
		const int32_t Scale = (std::max)(Size.Y / 40, 1);
		for (size_t DigitIndex = 0; DigitIndex < Digits.size(); ++DigitIndex)
		{
			const auto& Glyph = DigitGlyphs[static_cast<size_t>(Digits[DigitIndex] - '0')];
			// Each digit takes four cells, three drawn and one gap, after a one-cell margin: at
			// height 480 Scale is 12, so the second digit starts at column 60.
			const int32_t Left = Scale * (1 + static_cast<int32_t>(DigitIndex) * 4);
			for (int32_t GlyphRow = 0; GlyphRow < 5; ++GlyphRow)
			{
				for (int32_t GlyphColumn = 0; GlyphColumn < 3; ++GlyphColumn)
				{
					// Glyph column 0 is the highest of the row's three bits.
					const bool bOn = (Glyph[static_cast<size_t>(GlyphRow)] >> (2 - GlyphColumn)) & 1;
					for (int32_t DY = 0; DY < Scale; ++DY)
					{
						for (int32_t DX = 0; DX < Scale; ++DX)
						{
							const int32_t X = Left + GlyphColumn * Scale + DX;
							const int32_t Y = Scale + GlyphRow * Scale + DY;
							if (X < Size.X && Y < Size.Y)
							{
								const uint8_t Value = bOn ? 255 : 0;
								FillPixel(Pixels + (static_cast<size_t>(Y) * static_cast<size_t>(Size.X) + static_cast<size_t>(X)) * 4,
									Order, Value, Value, Value);
							}
						}
					}
				}
			}
		}
	}
}

/*
 * Draws a synthetic talent into BGRA frames: a head and body shaped as feathered capsules that
 * sway across the frame over 120 frames. The frame number is carried two ways, as a metadata text
 * and, optionally, as a row of black or white 8-pixel cells along the top edge, which
 * ReadFrameNumber recovers from the pixels. The alpha mode decides whether edge colours are faded
 * by coverage and whether the background is transparent or opaque black.
 */
#include "Host/Talent/SyntheticTalent.h"

#include "Core/Math/MathConstants.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace Orvix::Host
{
	namespace
	{
		constexpr int32_t CellSize = 8;
		constexpr int32_t MaxCounterBits = 32;
		constexpr double SwayFrames = 120.0;

		// Channels in byte order, so a colour's B, G and R land in pixel bytes 0, 1 and 2.
		struct FColor
		{
			uint8_t B;
			uint8_t G;
			uint8_t R;
		};
		constexpr FColor Skin{150, 180, 230};
		constexpr FColor Shirt{200, 90, 40};

		// Signed distance to a vertical segment with a radius: a capsule, negative inside.
		double CapsuleDistance(double X, double Y, double CentreX, double Top, double Bottom, double Radius)
		{
			const double ClampedY = std::clamp(Y, Top, Bottom);
			return std::hypot(X - CentreX, Y - ClampedY) - Radius;
		}
	}

	std::optional<ETalentAlpha> ParseTalentAlpha(std::string_view Text)
	{
		// Exact, case-sensitive match against the names below; anything else gives no value.
		for (const ETalentAlpha Alpha : {ETalentAlpha::Premultiplied, ETalentAlpha::Straight, ETalentAlpha::None})
		{
			if (Text == TalentAlphaName(Alpha))
			{
				return Alpha;
			}
		}
		return std::nullopt;
	}

	const char* TalentAlphaName(ETalentAlpha Alpha)
	{
		switch (Alpha)
		{
		case ETalentAlpha::Premultiplied:
			return "premultiplied";
		case ETalentAlpha::Straight:
			return "straight";
		case ETalentAlpha::None:
			return "none";
		}
		// Reached only for a value outside the enum's three cases.
		return "none";
	}

	// Each side is at least 16 pixels, so even tiny requests have room for the figure and two
	// cells.
	FSyntheticTalent::FSyntheticTalent(int32_t InWidth, int32_t InHeight, ETalentAlpha InAlpha, EFrameNumberCells InCells)
		: Width((std::max)(InWidth, 16)), Height((std::max)(InHeight, 16)), AlphaMode(InAlpha), Cells(InCells)
	{
	}

	std::string FSyntheticTalent::FrameNumberMetadata(uint32_t FrameNumber)
	{
		// Frame 42 gives <orvix_frame number="42"/>.
		return "<orvix_frame number=\"" + std::to_string(FrameNumber) + "\"/>";
	}

	std::optional<uint32_t> FSyntheticTalent::ReadFrameNumberMetadata(const char* Metadata)
	{
		if (Metadata == nullptr)
		{
			return std::nullopt;
		}
		const std::string_view Text(Metadata);
		const std::string_view Prefix = "<orvix_frame number=\"";
		const std::string_view Suffix = "\"/>";
		// Needs at least one character between prefix and suffix, so an empty number is refused.
		if (Text.size() <= Prefix.size() + Suffix.size() || Text.substr(0, Prefix.size()) != Prefix ||
			Text.substr(Text.size() - Suffix.size()) != Suffix)
		{
			return std::nullopt;
		}
		const std::string_view Digits = Text.substr(Prefix.size(), Text.size() - Prefix.size() - Suffix.size());
		uint32_t Value = 0;
		const auto [Last, Error] = std::from_chars(Digits.data(), Digits.data() + Digits.size(), Value);
		// A sign, an overflow past 32 bits, or trailing text such as "12a" is refused.
		if (Error != std::errc() || Last != Digits.data() + Digits.size())
		{
			return std::nullopt;
		}
		return Value;
	}

	int32_t FSyntheticTalent::CounterBits(int32_t FrameWidth, int32_t FrameHeight)
	{
		// One bit per 8-pixel cell, at most 32: 1920 wide gives 32 bits, 100 wide gives 12, and
		// under 8 rows gives none.
		return FrameHeight < CellSize ? 0 : (std::min)(FrameWidth / CellSize, MaxCounterBits);
	}

	void FSyntheticTalent::Render(uint32_t FrameNumber, std::vector<uint8_t>& Out) const
	{
		const size_t RowBytes = static_cast<size_t>(Width) * 4;
		// Zero everywhere is transparent black; with no alpha, every alpha byte is then set so the
		// background is opaque black.
		Out.assign(RowBytes * static_cast<size_t>(Height), 0);
		if (AlphaMode == ETalentAlpha::None)
		{
			for (size_t Alpha = 3; Alpha < Out.size(); Alpha += 4)
			{
				Out[Alpha] = 255;
			}
		}

		const double Size = Height;
		// A full sine period every 120 frames; at frame 30 the sine is 1 and the centre sits at
		// three quarters of the width.
		const double Sway = std::sin(FrameNumber * 2.0 * OrvixPi / SwayFrames);
		const double CentreX = Width * 0.5 + Sway * Width * 0.25;
		const double HeadY = Size * 0.22;
		const double HeadRadius = Size * 0.09;
		const double BodyTop = Size * 0.45;
		const double BodyBottom = Size * 0.85;
		const double BodyRadius = Size * 0.13;
		// For a 360-pixel-tall frame the edge is 3 pixels wide; it never drops below 1.5.
		const double Feather = (std::max)(1.5, Size / 120.0);

		// Only the figure's bounding box is shaded; the rest stays transparent.
		const double HalfWidth = (std::max)(HeadRadius, BodyRadius) + Feather;
		const int32_t Left = std::clamp(static_cast<int32_t>(CentreX - HalfWidth), 0, Width);
		const int32_t Right = std::clamp(static_cast<int32_t>(std::ceil(CentreX + HalfWidth)), 0, Width);
		const int32_t Top = std::clamp(static_cast<int32_t>(HeadY - HeadRadius - Feather), 0, Height);
		const int32_t Bottom = std::clamp(static_cast<int32_t>(std::ceil(BodyBottom + BodyRadius + Feather)), 0, Height);
		// Per row, only the pixels near an edge take the exact distances: outside a pixel's reach of
		// both outlines widened by half the feather nothing shows, and more than a pixel inside the
		// body's outline narrowed by half the feather (well below the head) is solid shirt.
		const double Reach = (std::max)(HeadRadius, BodyRadius) + Feather / 2.0;
		const double SolidRadius = BodyRadius - Feather / 2.0;
		const double SolidTop = HeadY + HeadRadius + 2.0 * Feather;
		const uint8_t SolidShirt[4] = {Shirt.B, Shirt.G, Shirt.R, 255};
		for (int32_t Y = Top; Y < Bottom; ++Y)
		{
			uint8_t* Row = Out.data() + static_cast<size_t>(Y) * RowBytes;
			const double PixelY = Y + 0.5;
			// The head is a capsule of zero length, so this is the vertical distance to its
			// centre.
			const double HeadRise = PixelY - std::clamp(PixelY, HeadY, HeadY);
			const double BodyRise = PixelY - std::clamp(PixelY, BodyTop, BodyBottom);
			const double Rise = (std::min)(std::fabs(HeadRise), std::fabs(BodyRise));
			// Rows beyond a pixel of the widened outlines are skipped entirely.
			if (Rise >= Reach + 1.0)
			{
				continue;
			}
			// The circle's half width at this height plus a pixel, so no pixel with coverage falls
			// outside the span.
			const double HalfSpan = std::sqrt((std::max)(Reach * Reach - Rise * Rise, 0.0)) + 1.0;
			const int32_t SpanLeft = std::clamp(static_cast<int32_t>(std::floor(CentreX - HalfSpan)), Left, Right);
			const int32_t SpanRight = std::clamp(static_cast<int32_t>(std::ceil(CentreX + HalfSpan)), Left, Right);
			int32_t SolidLeft = SpanRight;
			int32_t SolidRight = SpanRight;
			// Only rows well below the head and within the narrowed body get a solid run.
			if (PixelY > SolidTop && std::fabs(BodyRise) < SolidRadius - 1.0)
			{
				const double SolidHalf = std::sqrt(SolidRadius * SolidRadius - BodyRise * BodyRise) - 1.0;
				SolidLeft = std::clamp(static_cast<int32_t>(std::ceil(CentreX - SolidHalf)), SpanLeft, SpanRight);
				// One pixel trimmed from the right, keeping a margin before the edge is shaded
				// exactly.
				SolidRight = std::clamp(static_cast<int32_t>(std::floor(CentreX + SolidHalf)) - 1, SolidLeft, SpanRight);
			}
			for (int32_t X = SpanLeft; X < SpanRight; ++X)
			{
				if (X >= SolidLeft && X < SolidRight)
				{
					std::memcpy(Row + static_cast<size_t>(X) * 4, SolidShirt, 4);
					continue;
				}
				const double PixelX = X + 0.5;
				const double Head = CapsuleDistance(PixelX, PixelY, CentreX, HeadY, HeadY, HeadRadius);
				const double Body = CapsuleDistance(PixelX, PixelY, CentreX, BodyTop, BodyBottom, BodyRadius);
				const double Distance = (std::min)(Head, Body);
				// Zero distance gives half coverage: with a 3-pixel feather, -1.5 gives 1 and 0.75
				// gives 0.25.
				const double Coverage = std::clamp(0.5 - Distance / Feather, 0.0, 1.0);
				if (Coverage <= 0.0)
				{
					continue;
				}
				// Straight alpha keeps the full colour at the edge; premultiplied and no alpha fade it
				// with the coverage (over black, for no alpha). The colour is scaled by the alpha
				// byte itself, so dividing by it gives the full colour back to the last step.
				const FColor Color = Head < Body ? Skin : Shirt;
				const uint8_t CoverageByte = static_cast<uint8_t>(std::lround(Coverage * 255.0));
				// With coverage 0.25 the byte is 64, so skin red 230 becomes 58 in the
				// premultiplied and no-alpha modes.
				const double Scale = AlphaMode == ETalentAlpha::Straight ? 1.0 : CoverageByte / 255.0;
				uint8_t* Pixel = Row + static_cast<size_t>(X) * 4;
				Pixel[0] = static_cast<uint8_t>(std::lround(Color.B * Scale));
				Pixel[1] = static_cast<uint8_t>(std::lround(Color.G * Scale));
				Pixel[2] = static_cast<uint8_t>(std::lround(Color.R * Scale));
				Pixel[3] = AlphaMode == ETalentAlpha::None ? uint8_t{255} : CoverageByte;
			}
		}

		// The cells are drawn after the figure, so they overwrite whatever it put in the top 8
		// rows.
		const int32_t Bits = Cells == EFrameNumberCells::Drawn ? CounterBits(Width, Height) : 0;
		for (int32_t Bit = 0; Bit < Bits; ++Bit)
		{
			// Bit 0 is the leftmost cell; a set bit is white, a clear one black.
			const uint8_t Value = ((FrameNumber >> Bit) & 1u) ? 255 : 0;
			for (int32_t Y = 0; Y < CellSize; ++Y)
			{
				uint8_t* Cell = Out.data() + static_cast<size_t>(Y) * RowBytes + static_cast<size_t>(Bit * CellSize) * 4;
				for (int32_t X = 0; X < CellSize; ++X)
				{
					std::memset(Cell + X * 4, Value, 3);
					Cell[X * 4 + 3] = 255;
				}
			}
		}
	}

	uint32_t FSyntheticTalent::ReadFrameNumber(const uint8_t* Bgra, int32_t FrameWidth, int32_t FrameHeight)
	{
		uint32_t FrameNumber = 0;
		const int32_t Bits = CounterBits(FrameWidth, FrameHeight);
		// Offset of row 4, the cells' middle row, assuming rows packed at FrameWidth*4 bytes and
		// at least 8 rows whenever Bits is above zero.
		const size_t CentreRow = static_cast<size_t>(CellSize / 2) * static_cast<size_t>(FrameWidth) * 4;
		for (int32_t Bit = 0; Bit < Bits; ++Bit)
		{
			// The cell's centre green: robust to a lossy codec blurring the cell edges.
			const uint8_t Green = Bgra[CentreRow + static_cast<size_t>(Bit * CellSize + CellSize / 2) * 4 + 1];
			// Green at or above 128 reads as a set bit, the midpoint between the cells' black and
			// white.
			FrameNumber |= (Green >= 128 ? 1u : 0u) << Bit;
		}
		return FrameNumber;
	}
}

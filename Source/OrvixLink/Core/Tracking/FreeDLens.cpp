/*
 * Maps FreeD raw zoom and focus values to millimetres and centimetres, and reads lens tables from
 * config text. A non-empty table decides the focal length by piecewise-linear interpolation.
 * Otherwise the zoom units choose either a fixed scale or a linear range, and GetFocalLength
 * finite-checks and clamps whatever comes out.
 */
#include "Core/Tracking/FreeDLens.h"

#include "Core/Platform/StringFormat.h"
#include "Core/Settings/ConfigText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Orvix
{
	namespace
	{
		// Position of Raw between Min and Max as 0 to 1, in float as the engine's lens model was.
		float RangeFraction(uint32_t Raw, int32_t Min, int32_t Max)
		{
			// With the default 0 to 65535 range, raw 32767 gives about 0.5, and raws outside the
			// range clamp to 0 or 1.
			float Fraction = float(double(Raw) - double(Min)) / float(double(Max) - double(Min));
			Fraction = (std::min)(Fraction, 1.0f);
			return (std::max)(Fraction, 0.0f);
		}

		template <typename T>
		bool ParseNumber(std::string_view Text, T& OutValue)
		{
			Text = TrimBlanks(Text);
			const auto [End, Code] = std::from_chars(Text.data(), Text.data() + Text.size(), OutValue);
			// Passes only text that is a single finite number once trimmed: "12mm", an empty
			// string and "inf" all fail.
			return !Text.empty() && Code == std::errc() && End == Text.data() + Text.size() && std::isfinite(double(OutValue));
		}
	}

	float FOrvixFreeDLens::GetFocalLength(uint32_t RawZoom) const
	{
		// A raw 0 in focal-length units, or a value off the table's scale, is no lens the camera can show.
		const float FocalLength = GetUnclampedFocalLength(RawZoom);
		// A non-finite result falls back to the widest lens. With FocalLengthTimes100, for
		// example, a raw 0 gives 0 mm, which is clamped up to MinFocalLengthMm.
		return std::isfinite(FocalLength) ? std::clamp(FocalLength, MinFocalLengthMm, MaxFocalLengthMm) : MinFocalLengthMm;
	}

	float FOrvixFreeDLens::GetUnclampedFocalLength(uint32_t RawZoom) const
	{
		if (!Table.empty())
		{
			const double Raw = double(RawZoom);
			// Raw values at or below the first point take that point's focal length, and raw
			// values past the last point take the last point's.
			if (Raw <= Table.front().Raw)
			{
				return Table.front().FocalLength;
			}
			for (size_t Index = 1; Index < Table.size(); ++Index)
			{
				const FOrvixFreeDLensPoint& Low = Table[Index - 1];
				const FOrvixFreeDLensPoint& High = Table[Index];
				if (Raw <= High.Raw)
				{
					// Weighted, so points of very different sizes cannot cancel each other out.
					const double Fraction = (Raw - Low.Raw) / (High.Raw - Low.Raw);
					return float(double(Low.FocalLength) * (1.0 - Fraction) + double(High.FocalLength) * Fraction);
				}
			}
			return Table.back().FocalLength;
		}
		switch (ZoomUnits)
		{
		case EOrvixFreeDZoomUnits::FocalLengthTimes100:
			// For example, raw 5000 gives 50 mm.
			return float(RawZoom) / 100.0f;
		case EOrvixFreeDZoomUnits::FocalLengthTimes64:
			return float(RawZoom) / 64.0f;
		case EOrvixFreeDZoomUnits::Linear:
			break;
		}
		// Written as the fixed 18 to 120 mm mapping was, so the defaults give the same floats.
		return RangeFraction(RawZoom, ZoomMin, ZoomMax) * (FocalMax - FocalMin) + FocalMin;
	}

	float FOrvixFreeDLens::GetFocusDistance(uint32_t RawFocus) const
	{
		switch (FocusUnits)
		{
		case EOrvixFreeDFocusUnits::MillimetresTimes10:
			// The divisor is 100 rather than 10 because the result is in centimetres: raw 1000 is
			// 100 mm, which is 10 cm.
			return float(RawFocus) / 100.0f;
		case EOrvixFreeDFocusUnits::Linear:
			return RangeFraction(RawFocus, FocusMin, FocusMax) * (FocusFar - FocusNear) + FocusNear;
		case EOrvixFreeDFocusUnits::None:
			break;
		}
		return 0.0f;
	}

	bool ParseFreeDLensTable(std::string_view Text, std::vector<FOrvixFreeDLensPoint>& OutPoints, std::string& OutError)
	{
		std::vector<FOrvixFreeDLensPoint> Points;
		while (!Text.empty())
		{
			const size_t Comma = Text.find(',');
			const std::string_view Entry = TrimBlanks(Text.substr(0, Comma));
			// The last entry takes the rest of the text, and an empty entry between two commas
			// fails below as "not raw:mm".
			Text = Comma == std::string_view::npos ? std::string_view() : Text.substr(Comma + 1);
			const size_t Colon = Entry.find(':');
			FOrvixFreeDLensPoint Point;
			if (Colon == std::string_view::npos || !ParseNumber(Entry.substr(0, Colon), Point.Raw) ||
				!ParseNumber(Entry.substr(Colon + 1), Point.FocalLength))
			{
				OutError = Printf("'%s' is not raw:mm", std::string(Entry).c_str());
				return false;
			}
			if (Point.FocalLength <= 0.0f)
			{
				OutError = Printf("'%s': the focal length must be above 0 mm", std::string(Entry).c_str());
				return false;
			}
			// Raw values must strictly rise, so a duplicate raw is refused; this also keeps the
			// interpolation's divisor above zero.
			if (!Points.empty() && Point.Raw <= Points.back().Raw)
			{
				OutError = Printf("'%s': raw values must rise from point to point", std::string(Entry).c_str());
				return false;
			}
			Points.push_back(Point);
		}
		// Empty text leaves the loop with no points and fails here.
		if (Points.size() < 2)
		{
			OutError = "a lens table needs at least two raw:mm points";
			return false;
		}
		// OutPoints is written only after every entry has passed.
		OutPoints = std::move(Points);
		return true;
	}
}

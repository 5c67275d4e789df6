#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orvix
{
	// What a FreeD zoom value counts.
	enum class EOrvixFreeDZoomUnits
	{
		Linear, // encoder steps, ZoomMin to ZoomMax mapped to FocalMin to FocalMax
		FocalLengthTimes100, // the focal length in millimetres times 100
		FocalLengthTimes64, // the focal length in millimetres times 64
	};

	// What a FreeD focus value counts.
	enum class EOrvixFreeDFocusUnits
	{
		None, // not read: FreeD poses carry no focus
		MillimetresTimes10,
		Linear, // encoder steps, FocusMin to FocusMax mapped to FocusNear to FocusFar
	};

	struct FOrvixFreeDLensPoint
	{
		double Raw = 0.0;
		float FocalLength = 0.0f; // millimetres
	};

	// The focal lengths of the widest and narrowest field of view the camera shows (170 and 1 degrees
	// on the 36 mm filmback): a lens mapping never gives a value outside them.
	inline constexpr float MinFocalLengthMm = 1.5747959f;
	inline constexpr float MaxFocalLengthMm = 2062.5957f;

	// How a FreeD camera's zoom and focus values become a lens. The defaults map zoom 0 to 65535
	// linearly to 18 to 120 mm and read no focus.
	struct FOrvixFreeDLens
	{
		EOrvixFreeDZoomUnits ZoomUnits = EOrvixFreeDZoomUnits::Linear;
		int32_t ZoomMin = 0;
		int32_t ZoomMax = 65535;
		float FocalMin = 18.0f;
		float FocalMax = 120.0f;
		// Sorted by raw value, at least two points; when not empty it decides the focal length.
		std::vector<FOrvixFreeDLensPoint> Table;
		EOrvixFreeDFocusUnits FocusUnits = EOrvixFreeDFocusUnits::None;
		int32_t FocusMin = 0;
		int32_t FocusMax = 65535;
		float FocusNear = 50.0f; // centimetres
		float FocusFar = 10000.0f;

		// Millimetres for a raw zoom value, clamped at the ends of the range or the table and to the
		// focal lengths above.
		float GetFocalLength(uint32_t RawZoom) const;
		float GetUnclampedFocalLength(uint32_t RawZoom) const;
		// Centimetres for a raw focus value; 0 when focus is not read.
		float GetFocusDistance(uint32_t RawFocus) const;
	};

	// Reads "raw:mm, raw:mm, ..." (at least two points, raw values rising, focal lengths above 0).
	// False with the reason in OutError; OutPoints untouched then.
	bool ParseFreeDLensTable(std::string_view Text, std::vector<FOrvixFreeDLensPoint>& OutPoints, std::string& OutError);
}

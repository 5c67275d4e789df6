#pragma once

#include "Core/Capture/PixelFormat.h"
#include "Core/Capture/Render/CaptureCrop.h"
#include "Core/Math/IntPoint.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace Orvix
{
	// Where a copy lands in the staging memory a readback's lock gives.
	enum class EReadbackStaging : uint8_t
	{
		// The staging is the copy's size: the copy starts at its first row.
		CopySized,
		// The staging is the source's size and the copy sits at its source position (the engine's
		// readback before 5.3 copies so, and its lock gives the staging's start).
		SourceSized,
	};

	// What a readback's staging was made for at its first copy. The engine's readback keeps that
	// staging, so a copy of another shape needs a new readback.
	struct FReadbackShape
	{
		FIntPoint CopySize;
		FIntPoint SourceExtent;
		EPixelFormat Format = PF_Unknown;

		bool operator==(const FReadbackShape& Other) const = default;
	};

	// The copy's first pixel in locked staging of Rows rows, RowPitchInPixels pixels of four
	// bytes apart, laid out as Layout: bytes from the staging's start. None when that staging
	// cannot hold the copy (a driver's pitch below the width, too few rows).
	std::optional<size_t> FindCopyInStaging(EReadbackStaging Layout, const FCaptureRect& Copy, int32_t RowPitchInPixels, int32_t Rows);
}

#pragma once

#include "Core/Ndi/OrvixNdiApi.h"

#include <cstdint>
#include <vector>

namespace Orvix
{
	// The talent side takes 8-bit BGRA or BGRX only, 16x16 to 7680x4320, with a stride of at
	// least four bytes a pixel, and data behind it.
	bool IsUsableNdiVideoFrame(const NDIlib_video_frame_v2_t& Frame);

	// Copies a usable frame into Out as rows packed without gaps (xres * yres * 4 bytes) in one
	// pass; a BGRX frame gets alpha 255 in the same pass. Out's storage is reused when large enough.
	void RepackNdiVideoFrame(const NDIlib_video_frame_v2_t& Frame, std::vector<uint8_t>& Out);
}

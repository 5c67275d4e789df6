#pragma once

#include "Core/Capture/PixelFormat.h"
#include "Core/Ndi/OrvixNdiApi.h"

#include <cstdint>

namespace Orvix
{
	// The NDI header of one sent frame: Width x Height tightly packed 4-byte pixels at Pixels,
	// progressive, FrameRate/1, timecode synthesised. R8G8B8A8 goes out as RGBX, every other
	// format as BGRX (10-bit frames are rewritten to 8-bit BGRX before they get here).
	NDIlib_video_frame_v2_t MakeNdiVideoFrame(uint8_t* Pixels, int32_t Width, int32_t Height, EPixelFormat Format, int32_t FrameRate);
}

/*
 * Builds the NDI header for one picture without copying it: p_data points straight at the caller's
 * Pixels, which must stay alive and unchanged until the send that uses this header is done.
 */
#include "Core/Capture/Send/NdiVideoFrame.h"

#include <algorithm>

namespace Orvix
{
	NDIlib_video_frame_v2_t MakeNdiVideoFrame(uint8_t* Pixels, int32_t Width, int32_t Height, EPixelFormat Format, int32_t FrameRate)
	{
		NDIlib_video_frame_v2_t Frame{};
		Frame.xres = Width;
		Frame.yres = Height;
		Frame.FourCC = Format == PF_R8G8B8A8 ? Ndi::FourCCRgbx : Ndi::FourCCBgrx;
		Frame.frame_rate_N = FrameRate;
		Frame.frame_rate_D = 1;
		// In float from the two ints, as receivers compare it.
		Frame.picture_aspect_ratio = static_cast<float>(Width) / static_cast<float>((std::max)(Height, 1));
		Frame.frame_format_type = Ndi::FrameFormatProgressive;
		Frame.timecode = Ndi::SendTimecodeSynthesize;
		Frame.p_data = Pixels;
		// Rows are tightly packed at four bytes a pixel, so a 1920-wide frame has a stride of 7680
		// bytes.
		Frame.line_stride_in_bytes = Width * 4;
		Frame.p_metadata = nullptr;
		Frame.timestamp = 0;
		return Frame;
	}
}

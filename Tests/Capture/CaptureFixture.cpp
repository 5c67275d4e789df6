/*
 * Checks a sent frame pixel by pixel against what the coordinate drawer paints at the same
 * back-buffer position, offset by X and Y.
 */
#include "CaptureFixture.h"

namespace Orvix::Test
{
	::testing::AssertionResult FrameShowsRegion(const FSentFrame& Frame, int32_t X, int32_t Y)
	{
		const int32_t Width = Frame.Header.xres;
		const int32_t Height = Frame.Header.yres;
		// Rows are expected packed at 4 bytes a pixel, with no padding, before any pixel is
		// indexed.
		if (Frame.Bytes.size() != static_cast<size_t>(Width) * static_cast<size_t>(Height) * 4)
		{
			return ::testing::AssertionFailure() << "frame holds " << Frame.Bytes.size() << " bytes";
		}
		for (int32_t Row = 0; Row < Height; ++Row)
		{
			for (int32_t Column = 0; Column < Width; ++Column)
			{
				const std::array<uint8_t, 4> Rgba = FCoordinateDrawer::Rgba(X + Column, Y + Row);
				const uint8_t* Pixel =
					Frame.Bytes.data() + (static_cast<size_t>(Row) * static_cast<size_t>(Width) + static_cast<size_t>(Column)) * 4;
				// The drawer gives RGBA, while the frame holds BGRA, so red and blue swap places
				// in the comparison.
				if (Pixel[0] != Rgba[2] || Pixel[1] != Rgba[1] || Pixel[2] != Rgba[0] || Pixel[3] != Rgba[3])
				{
					return ::testing::AssertionFailure()
						<< "pixel (" << Column << ", " << Row << ") is not back-buffer pixel (" << X + Column << ", " << Y + Row << ")";
				}
			}
		}
		return ::testing::AssertionSuccess();
	}
}

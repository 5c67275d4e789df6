/*
 * Checks that RepackNdiVideoFrame turns a strided BGRA or BGRX frame into tightly packed rows of
 * Width × 4 bytes. The widths fall on and around 16-pixel steps, and the strides are padded by
 * various amounts. Every byte is compared with the seeded pattern, except that BGRX alpha must
 * come out as 255.
 */
#include "Core/Ndi/NdiVideoFrameRepack.h"

#include "Support/FakeNdiRuntime.h"

#include <gtest/gtest.h>

namespace Orvix
{
	namespace
	{
		using Test::MakePatternFrame;
		using Test::PatternByte;

		// One repack case: a pixel width, a format, and the bytes added to Width × 4 to make the
		// stride.
		struct FRepackCase
		{
			const char* Name;
			int Width;
			NDIlib_FourCC_video_type_e FourCC;
			int StrideExtra;
		};

		// Widths around the 16-pixel steps of the one-pass copy: a fault in its tail, its stride or
		// its alpha shows as a wrong byte.
		TEST(NdiVideoFrameRepackTest, PacksRowsAndMakesBgrxOpaqueInOnePass)
		{
			const FRepackCase Cases[] = {
				{"BgraTightOneBlock", 16, Ndi::FourCCBgra, 0},
				{"BgraPadded", 37, Ndi::FourCCBgra, 64},
				{"BgrxExactSteps", 32, Ndi::FourCCBgrx, 0},
				{"BgrxOnePixelTail", 17, Ndi::FourCCBgrx, 0},
				{"BgrxFifteenPixelTail", 47, Ndi::FourCCBgrx, 0},
				{"BgrxOddPadding", 33, Ndi::FourCCBgrx, 12},
				{"BgrxUnalignedStride", 40, Ndi::FourCCBgrx, 4},
			};
			constexpr int Height = 18;
			for (const FRepackCase& Case : Cases)
			{
				SCOPED_TRACE(Case.Name);
				// For example, BgraPadded gives 37 × 4 + 64 = 212 bytes per row.
				const int Stride = Case.Width * 4 + Case.StrideExtra;
				const Orvix::Test::FFakeFrame Source = MakePatternFrame(Case.Width, Height, Case.FourCC, Stride, 5);
				NDIlib_video_frame_v2_t Frame{};
				Frame.xres = Case.Width;
				Frame.yres = Height;
				Frame.FourCC = Case.FourCC;
				Frame.line_stride_in_bytes = Stride;
				Frame.p_data = const_cast<uint8_t*>(Source.Bytes.data());
				// The frame must be usable first, so that a repack fault cannot be blamed on an
				// input the code would reject.
				ASSERT_TRUE(IsUsableNdiVideoFrame(Frame));

				// Reused storage of another size: every byte must be written.
				std::vector<uint8_t> Out(7, 0x11);
				RepackNdiVideoFrame(Frame, Out);
				// The output must be resized to exactly Width × Height × 4. For example, 17 × 18 ×
				// 4 gives 1224 bytes.
				ASSERT_EQ(Out.size(), static_cast<size_t>(Case.Width) * Height * 4);
				int Wrong = 0;
				for (int Y = 0; Y < Height; ++Y)
				{
					for (int X = 0; X < Case.Width; ++X)
					{
						for (int Channel = 0; Channel < 4; ++Channel)
						{
							// BGRX carries no alpha, so its fourth byte must be written as 255
							// rather than copied.
							const bool bOpaque = Channel == 3 && Case.FourCC == Ndi::FourCCBgrx;
							const uint8_t Expected = bOpaque ? uint8_t{255} : PatternByte(X, Y, Channel, 5);
							Wrong += Out[(static_cast<size_t>(Y) * Case.Width + X) * 4 + Channel] != Expected;
						}
					}
				}
				EXPECT_EQ(Wrong, 0);
			}
		}
	}
}

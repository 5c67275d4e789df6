#include "Core/Ndi/NdiVideoFrameRepack.h"

#include <bit>
#include <cstring>

namespace Orvix
{
	namespace
	{
		static_assert(std::endian::native == std::endian::little, "the BGRX alpha fix reads pixels as little-endian words");

		constexpr int MinSide = 16;
		constexpr int MaxWidth = 7680;
		constexpr int MaxHeight = 4320;

		char LowerAscii(char Character)
		{
			return (Character >= 'A' && Character <= 'Z') ? static_cast<char>(Character - 'A' + 'a') : Character;
		}
	}

	bool IsUsableNdiVideoFrame(const NDIlib_video_frame_v2_t& Frame)
	{
		return Frame.p_data != nullptr && (Frame.FourCC == Ndi::FourCCBgra || Frame.FourCC == Ndi::FourCCBgrx)
			&& Frame.xres >= MinSide && Frame.xres <= MaxWidth && Frame.yres >= MinSide && Frame.yres <= MaxHeight
			&& Frame.line_stride_in_bytes >= Frame.xres * 4;
	}

	void RepackNdiVideoFrame(const NDIlib_video_frame_v2_t& Frame, std::vector<uint8_t>& Out)
	{
		const size_t RowBytes = static_cast<size_t>(Frame.xres) * 4;
		const size_t Rows = static_cast<size_t>(Frame.yres);
		const size_t Stride = static_cast<size_t>(Frame.line_stride_in_bytes);
		Out.resize(RowBytes * Rows);
		uint8_t* Target = Out.data();
		const bool bOpaque = Frame.FourCC == Ndi::FourCCBgrx;
		for (size_t Row = 0; Row < Rows; ++Row)
		{
			uint8_t* TargetRow = Target + Row * RowBytes;
			const uint8_t* SourceRow = Frame.p_data + Row * Stride;
			if (!bOpaque)
			{
				std::memcpy(TargetRow, SourceRow, RowBytes);
				continue;
			}
			// The X byte is undefined on the wire; a card must show the picture fully opaque.
			// Copied and fixed in one pass, a pixel as one little-endian word (alpha on top).
			for (size_t Pixel = 0; Pixel < RowBytes; Pixel += 4)
			{
				uint32_t Word;
				std::memcpy(&Word, SourceRow + Pixel, 4);
				Word |= 0xFF000000u;
				std::memcpy(TargetRow + Pixel, &Word, 4);
			}
		}
	}

	bool NdiSourceNameEndsWith(std::string_view FullName, std::string_view Suffix)
	{
		if (Suffix.size() > FullName.size())
		{
			return false;
		}
		const std::string_view Tail = FullName.substr(FullName.size() - Suffix.size());
		for (size_t Index = 0; Index < Suffix.size(); ++Index)
		{
			if (LowerAscii(Tail[Index]) != LowerAscii(Suffix[Index]))
			{
				return false;
			}
		}
		return true;
	}
}

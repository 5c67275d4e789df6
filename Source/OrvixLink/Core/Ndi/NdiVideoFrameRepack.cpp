#include "Core/Ndi/NdiVideoFrameRepack.h"

#include <cstring>

namespace Orvix
{
	namespace
	{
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
		for (size_t Row = 0; Row < Rows; ++Row)
		{
			std::memcpy(Target + Row * RowBytes, Frame.p_data + Row * Stride, RowBytes);
		}
		if (Frame.FourCC == Ndi::FourCCBgrx)
		{
			// The X byte is undefined on the wire; a card must show the picture fully opaque.
			const size_t Bytes = Out.size();
			for (size_t Alpha = 3; Alpha < Bytes; Alpha += 4)
			{
				Target[Alpha] = 255;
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

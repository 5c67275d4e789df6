#include "Core/Ndi/NdiVideoFrameRepack.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ORVIX_REPACK_SSE2 1
#endif

namespace Orvix
{
	namespace
	{
		static_assert(std::endian::native == std::endian::little, "the BGRX alpha fix reads pixels as little-endian words");

		constexpr int MinSide = 16;
		constexpr int MaxWidth = 7680;
		constexpr int MaxHeight = 4320;
		constexpr uint32_t OpaqueAlpha = 0xFF000000u;

		// The X byte is undefined on the wire; a card must show the picture fully opaque. Copied and
		// fixed in the one pass, so the fix costs no second walk over the frame.
		void CopyRowOpaque(uint8_t* Target, const uint8_t* Source, size_t Bytes)
		{
			size_t Offset = 0;
#if ORVIX_REPACK_SSE2
			// Four 16-byte words a step keep the loop at memcpy's pace; every x64 CPU has SSE2.
			const __m128i Alpha = _mm_set1_epi32(static_cast<int>(OpaqueAlpha));
			for (; Offset + 64 <= Bytes; Offset += 64)
			{
				const __m128i A = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Source + Offset));
				const __m128i B = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Source + Offset + 16));
				const __m128i C = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Source + Offset + 32));
				const __m128i D = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Source + Offset + 48));
				_mm_storeu_si128(reinterpret_cast<__m128i*>(Target + Offset), _mm_or_si128(A, Alpha));
				_mm_storeu_si128(reinterpret_cast<__m128i*>(Target + Offset + 16), _mm_or_si128(B, Alpha));
				_mm_storeu_si128(reinterpret_cast<__m128i*>(Target + Offset + 32), _mm_or_si128(C, Alpha));
				_mm_storeu_si128(reinterpret_cast<__m128i*>(Target + Offset + 48), _mm_or_si128(D, Alpha));
			}
#endif
			// A pixel as one little-endian word, alpha on top.
			for (; Offset < Bytes; Offset += 4)
			{
				uint32_t Word;
				std::memcpy(&Word, Source + Offset, 4);
				Word |= OpaqueAlpha;
				std::memcpy(Target + Offset, &Word, 4);
			}
		}
	}

	bool IsUsableNdiVideoFrame(const NDIlib_video_frame_v2_t& Frame)
	{
		return Frame.p_data != nullptr && (Frame.FourCC == Ndi::FourCCBgra || Frame.FourCC == Ndi::FourCCBgrx) && Frame.xres >= MinSide &&
			Frame.xres <= MaxWidth && Frame.yres >= MinSide && Frame.yres <= MaxHeight && Frame.line_stride_in_bytes >= Frame.xres * 4;
	}

	void RepackNdiVideoFrame(const NDIlib_video_frame_v2_t& Frame, std::vector<uint8_t>& Out)
	{
		const size_t RowBytes = static_cast<size_t>(Frame.xres) * 4;
		const size_t Rows = static_cast<size_t>(Frame.yres);
		const size_t Stride = static_cast<size_t>(Frame.line_stride_in_bytes);
		Out.resize(RowBytes * Rows);
		uint8_t* Target = Out.data();
		const bool bOpaque = Frame.FourCC == Ndi::FourCCBgrx;
		if (!bOpaque && Stride == RowBytes)
		{
			std::memcpy(Target, Frame.p_data, RowBytes * Rows);
			return;
		}
		for (size_t Row = 0; Row < Rows; ++Row)
		{
			uint8_t* TargetRow = Target + Row * RowBytes;
			const uint8_t* SourceRow = Frame.p_data + Row * Stride;
			if (bOpaque)
			{
				CopyRowOpaque(TargetRow, SourceRow, RowBytes);
			}
			else
			{
				std::memcpy(TargetRow, SourceRow, RowBytes);
			}
		}
	}
}

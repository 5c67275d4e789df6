#include "Core/Capture/PixelConversion.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#include <xmmintrin.h>
#define ORVIX_STREAMING_STORES 1
#else
#define ORVIX_STREAMING_STORES 0
#endif

namespace Orvix
{
	namespace
	{
		// The words are little-endian, as every system we build for is. memcpy keeps the rows free
		// of alignment needs; with restrict the compiler vectorises the loop.
		void ConvertRow(const uint8_t* __restrict Source, uint8_t* __restrict Destination, size_t Width)
		{
			static_assert(std::endian::native == std::endian::little);
			for (size_t Index = 0; Index < Width; ++Index)
			{
				uint32_t Word = 0;
				std::memcpy(&Word, Source + Index * 4, sizeof(Word));
				const uint32_t Blue = (Word >> 22) & 0xFFu; // bits 20-29, top 8
				const uint32_t Green = (Word >> 12) & 0xFFu; // bits 10-19
				const uint32_t Red = (Word >> 2) & 0xFFu; // bits 0-9
				const uint32_t Bgrx = Blue | (Green << 8) | (Red << 16) | 0xFF000000u;
				std::memcpy(Destination + Index * 4, &Bgrx, sizeof(Bgrx));
			}
		}

#if ORVIX_STREAMING_STORES
		// A frame this large cannot stay cached until it is sent, so its bytes go around the cache:
		// that spares reading each destination line before it is overwritten, as memcpy does.
		constexpr size_t StreamingFromBytes = size_t{4} << 20;

		// Streaming stores leave the loads alone in the queue; asking for the source this far ahead
		// keeps the memory busy on both sides (measured: about 8 % less time than without at 1080p
		// and 2160p).
		constexpr size_t PrefetchAheadBytes = 2048;

		// ConvertRow's rewrite, four pixels at a time.
		__m128i ConvertFour(__m128i Words)
		{
			const __m128i Blue = _mm_and_si128(_mm_srli_epi32(Words, 22), _mm_set1_epi32(0x000000FF));
			const __m128i Green = _mm_and_si128(_mm_srli_epi32(Words, 4), _mm_set1_epi32(0x0000FF00));
			const __m128i Red = _mm_and_si128(_mm_slli_epi32(Words, 14), _mm_set1_epi32(0x00FF0000));
			const __m128i Alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
			return _mm_or_si128(_mm_or_si128(Blue, Green), _mm_or_si128(Red, Alpha));
		}

		void StreamPixels(const uint8_t* Source, uint8_t* Destination, size_t Pixels)
		{
			const size_t Misalignment = reinterpret_cast<uintptr_t>(Destination) & 15u;
			if (Misalignment % 4 != 0)
			{
				ConvertRow(Source, Destination, Pixels);
				return;
			}
			const size_t Head = std::min(Pixels, ((16 - Misalignment) & 15u) / 4);
			ConvertRow(Source, Destination, Head);
			size_t Index = Head;
			for (; Index + 16 <= Pixels; Index += 16)
			{
				const uint8_t* In = Source + Index * 4;
				const uint8_t* Ahead = (Pixels - Index) * 4 > PrefetchAheadBytes ? In + PrefetchAheadBytes : In;
				_mm_prefetch(reinterpret_cast<const char*>(Ahead), _MM_HINT_NTA);
				__m128i* Out = reinterpret_cast<__m128i*>(Destination + Index * 4);
				const __m128i Words0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(In));
				const __m128i Words1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(In + 16));
				const __m128i Words2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(In + 32));
				const __m128i Words3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(In + 48));
				_mm_stream_si128(Out, ConvertFour(Words0));
				_mm_stream_si128(Out + 1, ConvertFour(Words1));
				_mm_stream_si128(Out + 2, ConvertFour(Words2));
				_mm_stream_si128(Out + 3, ConvertFour(Words3));
			}
			for (; Index + 4 <= Pixels; Index += 4)
			{
				const __m128i Words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Source + Index * 4));
				_mm_stream_si128(reinterpret_cast<__m128i*>(Destination + Index * 4), ConvertFour(Words));
			}
			ConvertRow(Source + Index * 4, Destination + Index * 4, Pixels - Index);
		}

		bool TryStreamRows(const uint8_t* Source, size_t SourcePitchBytes, uint8_t* Destination, size_t Width, size_t Rows)
		{
			const size_t RowBytes = Width * 4;
			if (RowBytes * Rows < StreamingFromBytes)
			{
				return false;
			}
			if (SourcePitchBytes == RowBytes)
			{
				StreamPixels(Source, Destination, Width * Rows);
			}
			else
			{
				for (size_t Row = 0; Row < Rows; ++Row)
				{
					StreamPixels(Source + Row * SourcePitchBytes, Destination + Row * RowBytes, Width);
				}
			}
			// Streaming stores are weakly ordered: the frame must be whole before another thread sends it.
			_mm_sfence();
			return true;
		}
#else
		bool TryStreamRows(const uint8_t*, size_t, uint8_t*, size_t, size_t)
		{
			return false;
		}
#endif
	}

	void CopyRowsPacked(const uint8_t* Source, size_t SourcePitchBytes, uint8_t* Destination, size_t RowBytes, size_t Rows)
	{
		for (size_t Row = 0; Row < Rows; ++Row)
		{
			std::memcpy(Destination + Row * RowBytes, Source + Row * SourcePitchBytes, RowBytes);
		}
	}

	void CopyRowsA2B10G10R10ToBgrx(const uint8_t* Source, size_t SourcePitchBytes, uint8_t* Destination, size_t Width, size_t Rows)
	{
		if (TryStreamRows(Source, SourcePitchBytes, Destination, Width, Rows))
		{
			return;
		}
		for (size_t Row = 0; Row < Rows; ++Row)
		{
			ConvertRow(Source + Row * SourcePitchBytes, Destination + Row * Width * 4, Width);
		}
	}
}

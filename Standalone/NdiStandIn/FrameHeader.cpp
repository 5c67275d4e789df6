#include "NdiStandIn/FrameHeader.h"

#include "Core/Ndi/OrvixNdiApi.h"
#include "NdiStandIn/StandInDiagnostics.h"

#include <cstring>

namespace Orvix::NdiStandIn
{
	namespace
	{
		constexpr uint32_t Magic = 0x4658564f; // "OVXF"
		constexpr uint32_t MetadataMagic = 0x4d58564f; // "OVXM"
		constexpr uint32_t Version = 2;
		// Largest side under CarriableOnly; with it a row is at most 65535 * 4 = 262140 bytes,
		// well inside int32_t.
		constexpr int32_t MaxCarriableSide = 65535;

		// Writes the low byte first, whatever the host's byte order: 0x01020304 becomes 04 03 02
		// 01.
		void Put32(uint8_t* Out, uint32_t Value)
		{
			for (int Index = 0; Index < 4; ++Index)
			{
				Out[Index] = static_cast<uint8_t>(Value >> (8 * Index));
			}
		}

		void Put64(uint8_t* Out, uint64_t Value)
		{
			Put32(Out, static_cast<uint32_t>(Value));
			Put32(Out + 4, static_cast<uint32_t>(Value >> 32));
		}

		uint32_t Get32(const uint8_t* In)
		{
			return static_cast<uint32_t>(In[0]) | (static_cast<uint32_t>(In[1]) << 8) | (static_cast<uint32_t>(In[2]) << 16) |
				(static_cast<uint32_t>(In[3]) << 24);
		}

		uint64_t Get64(const uint8_t* In)
		{
			return static_cast<uint64_t>(Get32(In)) | (static_cast<uint64_t>(Get32(In + 4)) << 32);
		}
	}

	// UYVY carries two pixels in four bytes, so its row is two bytes a pixel. The 0 for any other
	// FourCC is what IsValidFrameHeader tests for.
	int32_t RowBytes(int32_t FourCC, int32_t Width)
	{
		switch (FourCC)
		{
		case Ndi::FourCCBgra:
		case Ndi::FourCCBgrx:
		case Ndi::FourCCRgba:
		case Ndi::FourCCRgbx:
			return Width * 4;
		case Ndi::FourCCUyvy:
			return Width * 2;
		default:
			return 0;
		}
	}

	EFrameRules CurrentFrameRules()
	{
		return IsFailureInjected("frame_check") ? EFrameRules::CarriableOnly : EFrameRules::Strict;
	}

	bool IsValidFrameHeader(const FFrameHeader& Header, std::string& OutError, EFrameRules Rules)
	{
		const bool bStrict = Rules == EFrameRules::Strict;
		const int32_t MaxWidth = bStrict ? MaxFrameWidth : MaxCarriableSide;
		const int32_t MaxHeight = bStrict ? MaxFrameHeight : MaxCarriableSide;
		// Sizes are checked first so that RowBytes below cannot overflow.
		if (Header.Width <= 0 || Header.Height <= 0 || Header.Width > MaxWidth || Header.Height > MaxHeight)
		{
			OutError = "picture size " + std::to_string(Header.Width) + "x" + std::to_string(Header.Height) + " is outside 1x1 to " +
				std::to_string(MaxWidth) + "x" + std::to_string(MaxHeight);
			return false;
		}
		const int32_t Row = RowBytes(Header.FourCC, Header.Width);
		if (Row == 0)
		{
			OutError = "FourCC " + std::to_string(Header.FourCC) + " is not BGRA, BGRX, RGBA, RGBX or UYVY";
			return false;
		}
		// Under Strict, a 1920-wide BGRA picture needs a stride from 7680 to 7680 + 4096 = 11776.
		// CarriableOnly lowers the floor to one byte and keeps the same ceiling.
		const int32_t MinStride = bStrict ? Row : 1;
		if (Header.LineStride < MinStride || Header.LineStride > Row + MaxStridePadding)
		{
			OutError = "line stride " + std::to_string(Header.LineStride) + " does not fit a row of " + std::to_string(Row) + " bytes";
			return false;
		}
		if (Header.MetadataSize > MaxMetadataBytes)
		{
			OutError = "metadata of " + std::to_string(Header.MetadataSize) + " bytes is over " + std::to_string(MaxMetadataBytes);
			return false;
		}
		// Computed in 64 bits, since a stride near 266236 times a height of 65535 overflows 32
		// bits. For example, 1920x1080 BGRA at stride 7680 must carry exactly 8294400 bytes.
		const uint64_t Expected = static_cast<uint64_t>(Header.LineStride) * static_cast<uint64_t>(Header.Height);
		if (Expected > MaxFrameBytes || Header.DataSize != Expected)
		{
			OutError = "data size " + std::to_string(Header.DataSize) + " is not stride times height within " +
				std::to_string(MaxFrameBytes) + " bytes";
			return false;
		}
		return true;
	}

	void EncodeFrameHeader(const FFrameHeader& Header, uint8_t (&Out)[FrameHeaderSize])
	{
		// The float's bytes travel as one 32-bit word, and DecodeFrameHeader copies them back
		// unchanged.
		uint32_t AspectBits = 0;
		std::memcpy(&AspectBits, &Header.AspectRatio, sizeof(AspectBits));
		Put32(Out + 0, Magic);
		Put32(Out + 4, Version);
		Put32(Out + 8, static_cast<uint32_t>(Header.Width));
		Put32(Out + 12, static_cast<uint32_t>(Header.Height));
		Put32(Out + 16, static_cast<uint32_t>(Header.FourCC));
		Put32(Out + 20, static_cast<uint32_t>(Header.LineStride));
		Put32(Out + 24, static_cast<uint32_t>(Header.FrameRateN));
		Put32(Out + 28, static_cast<uint32_t>(Header.FrameRateD));
		Put32(Out + 32, AspectBits);
		Put32(Out + 36, static_cast<uint32_t>(Header.FrameFormat));
		Put64(Out + 40, static_cast<uint64_t>(Header.Timecode));
		Put64(Out + 48, Header.DataSize);
		Put32(Out + 56, Header.MetadataSize);
		// Reserved word; DecodeFrameHeader refuses a header where it is not zero.
		Put32(Out + 60, 0);
	}

	bool DecodeFrameHeader(const uint8_t (&Bytes)[FrameHeaderSize], FFrameHeader& OutHeader, std::string& OutError, EFrameRules Rules)
	{
		// Only magic, version and the reserved word are checked here. Every other field is judged
		// by IsValidFrameHeader once it is filled in.
		if (Get32(Bytes) != Magic || Get32(Bytes + 4) != Version || Get32(Bytes + 60) != 0)
		{
			OutError = "not a stand-in frame header (wrong magic or version)";
			return false;
		}
		const uint32_t AspectBits = Get32(Bytes + 32);
		// OutHeader is overwritten even when validation then fails, so callers must go by the
		// return value.
		OutHeader.Width = static_cast<int32_t>(Get32(Bytes + 8));
		OutHeader.Height = static_cast<int32_t>(Get32(Bytes + 12));
		OutHeader.FourCC = static_cast<int32_t>(Get32(Bytes + 16));
		OutHeader.LineStride = static_cast<int32_t>(Get32(Bytes + 20));
		OutHeader.FrameRateN = static_cast<int32_t>(Get32(Bytes + 24));
		OutHeader.FrameRateD = static_cast<int32_t>(Get32(Bytes + 28));
		std::memcpy(&OutHeader.AspectRatio, &AspectBits, sizeof(AspectBits));
		OutHeader.FrameFormat = static_cast<int32_t>(Get32(Bytes + 36));
		OutHeader.Timecode = static_cast<int64_t>(Get64(Bytes + 40));
		OutHeader.DataSize = Get64(Bytes + 48);
		OutHeader.MetadataSize = Get32(Bytes + 56);
		return IsValidFrameHeader(OutHeader, OutError, Rules);
	}

	void EncodeMetadataHeader(const FMetadataHeader& Header, uint8_t (&Out)[FrameHeaderSize])
	{
		// Zeroing all 64 bytes first leaves offsets 20 to 63 zero, as DecodeMetadataHeader
		// requires.
		std::memset(Out, 0, FrameHeaderSize);
		Put32(Out + 0, MetadataMagic);
		Put32(Out + 4, Version);
		Put64(Out + 8, static_cast<uint64_t>(Header.Timecode));
		Put32(Out + 16, Header.Size);
	}

	// Checks the magic alone, to tell a metadata header from a frame header; DecodeMetadataHeader
	// does the full check.
	bool IsMetadataHeader(const uint8_t (&Bytes)[FrameHeaderSize])
	{
		return Get32(Bytes) == MetadataMagic;
	}

	bool DecodeMetadataHeader(const uint8_t (&Bytes)[FrameHeaderSize], FMetadataHeader& OutHeader, std::string& OutError)
	{
		bool bUnusedZero = true;
		for (size_t Index = 20; Index < FrameHeaderSize; ++Index)
		{
			bUnusedZero = bUnusedZero && Bytes[Index] == 0;
		}
		if (Get32(Bytes) != MetadataMagic || Get32(Bytes + 4) != Version || !bUnusedZero)
		{
			OutError = "not a stand-in metadata header (wrong magic, version or unused bytes)";
			return false;
		}
		OutHeader.Timecode = static_cast<int64_t>(Get64(Bytes + 8));
		OutHeader.Size = Get32(Bytes + 16);
		// An oversized length is refused before any buffer of that size is made.
		if (OutHeader.Size > MaxMetadataBytes)
		{
			OutError = "metadata of " + std::to_string(OutHeader.Size) + " bytes is over " + std::to_string(MaxMetadataBytes);
			return false;
		}
		return true;
	}
}

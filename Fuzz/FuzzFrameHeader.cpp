/*
 * Fuzzes the frame header decoder with inputs of exactly header size: a refusal must say why, and
 * an accepted header must keep width, height, stride and data size within the limits and re-encode
 * to the very same bytes.
 */
#include "FuzzCheck.h"
#include "NdiStandIn/FrameHeader.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	using namespace Orvix::NdiStandIn;
	using Orvix::Fuzz::Require;
	if (Size != FrameHeaderSize)
	{
		return 0; // the receiver reads exactly this many bytes before deciding anything
	}
	uint8_t Bytes[FrameHeaderSize];
	std::memcpy(Bytes, Data, FrameHeaderSize);
	FFrameHeader Header;
	std::string Error;
	if (!DecodeFrameHeader(Bytes, Header, Error))
	{
		Require(!Error.empty(), "a refused header says why");
		return 0;
	}
	// An accepted header never asks the receiver for more than the largest picture.
	Require(Header.Width >= 1 && Header.Width <= MaxFrameWidth && Header.Height >= 1 && Header.Height <= MaxFrameHeight,
		"an accepted picture size is within the limits");
	const int32_t Row = RowBytes(Header.FourCC, Header.Width);
	Require(Row > 0 && Header.LineStride >= Row && Header.LineStride <= Row + MaxStridePadding, "an accepted stride fits its row");
	// Both factors are widened to 64 bits, so a large stride times height cannot wrap before the
	// comparison.
	Require(Header.DataSize == static_cast<uint64_t>(Header.LineStride) * static_cast<uint64_t>(Header.Height),
		"accepted data is stride times height");
	Require(Header.DataSize <= MaxFrameBytes, "accepted data is within the largest picture");

	uint8_t Encoded[FrameHeaderSize];
	EncodeFrameHeader(Header, Encoded);
	// Byte-for-byte equality means each accepted header has only one encoding, with no ignored or
	// loose bits.
	Require(std::memcmp(Encoded, Bytes, FrameHeaderSize) == 0, "an accepted header encodes back to its bytes");
	return 0;
}

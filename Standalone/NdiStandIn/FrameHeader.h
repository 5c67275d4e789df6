#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Orvix::NdiStandIn
{
	// What travels before each frame's bytes, little-endian, fixed size.
	struct FFrameHeader
	{
		int32_t Width = 0;
		int32_t Height = 0;
		int32_t FourCC = 0;
		int32_t LineStride = 0;
		int32_t FrameRateN = 0;
		int32_t FrameRateD = 0;
		float AspectRatio = 0.0f;
		int32_t FrameFormat = 0;
		int64_t Timecode = 0;
		uint64_t DataSize = 0; // LineStride * Height
		// The frame's metadata text, sent between the header and the picture; no terminating NUL.
		uint32_t MetadataSize = 0;
	};

	// A metadata frame of its own (sent alone, or a sender's connection metadata): the same
	// header size, another magic; the text follows.
	struct FMetadataHeader
	{
		int64_t Timecode = 0;
		uint32_t Size = 0;
	};

	inline constexpr size_t FrameHeaderSize = 64;
	// The longest metadata text carried, with a frame or alone.
	inline constexpr uint32_t MaxMetadataBytes = 65536;
	// The largest picture accepted: 8K UHD at four bytes a pixel.
	inline constexpr int32_t MaxFrameWidth = 7680;
	inline constexpr int32_t MaxFrameHeight = 4320;
	inline constexpr uint64_t MaxFrameBytes = 7680ull * 4320ull * 4ull;
	// Padding beyond a row that a stride may carry.
	inline constexpr int32_t MaxStridePadding = 4096;

	// A receiver's greeting, so the sender only streams to peers that speak this protocol.
	inline constexpr std::array<char, 8> ReceiverHello = {'O', 'V', 'X', 'N', 'D', 'I', '0', '2'};
	// What a receiver sends back after its greeting: its tally, as 'T', 'Y', on program, on preview.
	inline constexpr size_t TallyMessageSize = 4;

	enum class EFrameRules
	{
		Strict,
		// Only what the transport needs to stay in bounds: any size up to 65535 a side and a stride
		// of at least one byte (even shorter than a row), the data exactly stride times height within
		// MaxFrameBytes. Tests ask for it (ORVIX_NDI_FAIL=frame_check) so that a receiver's own
		// limits, not the stand-in's, are what refuses a frame.
		CarriableOnly,
	};

	// The rules the stand-in applies in this process, read once by each sender and receiver.
	EFrameRules CurrentFrameRules();

	// Bytes in one row of the picture for a FourCC we carry, or 0 for one we do not.
	int32_t RowBytes(int32_t FourCC, int32_t Width);

	// Checks sizes, FourCC and stride before anything is trusted; OutError says which rule broke.
	bool IsValidFrameHeader(const FFrameHeader& Header, std::string& OutError, EFrameRules Rules = EFrameRules::Strict);

	void EncodeFrameHeader(const FFrameHeader& Header, uint8_t (&Out)[FrameHeaderSize]);
	// Refuses a wrong magic or version.
	bool DecodeFrameHeader(
		const uint8_t (&Bytes)[FrameHeaderSize], FFrameHeader& OutHeader, std::string& OutError, EFrameRules Rules = EFrameRules::Strict);

	void EncodeMetadataHeader(const FMetadataHeader& Header, uint8_t (&Out)[FrameHeaderSize]);
	bool IsMetadataHeader(const uint8_t (&Bytes)[FrameHeaderSize]);
	// Refuses another magic, a wrong version, unused bytes that are not zero and an oversized text.
	bool DecodeMetadataHeader(const uint8_t (&Bytes)[FrameHeaderSize], FMetadataHeader& OutHeader, std::string& OutError);
}

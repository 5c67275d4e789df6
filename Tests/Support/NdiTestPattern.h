#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvix::Testing
{
	// The bytes a test sender puts in frame FrameIndex, padding included, so a receiver in
	// another process can check every byte it got.
	inline uint8_t NdiTestPatternByte(int64_t FrameIndex, int Row, int Column)
	{
		return static_cast<uint8_t>(FrameIndex * 7 + Row * 13 + Column * 3);
	}

	inline void FillNdiTestPattern(std::vector<uint8_t>& Bytes, int64_t FrameIndex, int Height, int Stride)
	{
		Bytes.resize(static_cast<size_t>(Height) * static_cast<size_t>(Stride));
		for (int Row = 0; Row < Height; ++Row)
		{
			for (int Column = 0; Column < Stride; ++Column)
			{
				Bytes[static_cast<size_t>(Row) * static_cast<size_t>(Stride) + static_cast<size_t>(Column)] =
					NdiTestPatternByte(FrameIndex, Row, Column);
			}
		}
	}

	// Index of the first byte that differs from the pattern, or -1 when all match.
	inline int64_t FindNdiTestPatternMismatch(const uint8_t* Bytes, int64_t FrameIndex, int Height, int Stride)
	{
		for (int Row = 0; Row < Height; ++Row)
		{
			for (int Column = 0; Column < Stride; ++Column)
			{
				const int64_t Offset = static_cast<int64_t>(Row) * Stride + Column;
				if (Bytes[Offset] != NdiTestPatternByte(FrameIndex, Row, Column))
				{
					return Offset;
				}
			}
		}
		return -1;
	}
}

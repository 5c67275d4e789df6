/*
 * Converts between byte arrays and integers or floats at a fixed byte order, building each value
 * byte by byte with shifts so that the host's own byte order never matters. Floats and doubles
 * pass through their bit patterns with std::bit_cast. Signed 24-bit values are sign-extended on
 * reading and cut to 24 bits on writing. The caller must supply enough readable or writable bytes,
 * because no length is checked.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace Orvix::WireBytes
{
	// The native datagrams are little-endian, FreeD big-endian; these read either on any host.

	inline uint64_t ReadUint64Le(const uint8_t* Data)
	{
		uint64_t Value = 0;
		// Walks from the most significant byte (index 7) down, so byte 0 ends up in the lowest
		// eight bits.
		for (int Index = 7; Index >= 0; --Index)
		{
			Value = (Value << 8) | Data[Index];
		}
		return Value;
	}

	inline uint32_t ReadUint32Le(const uint8_t* Data)
	{
		return uint32_t(Data[0]) | (uint32_t(Data[1]) << 8) | (uint32_t(Data[2]) << 16) | (uint32_t(Data[3]) << 24);
	}

	inline double ReadDoubleLe(const uint8_t* Data)
	{
		return std::bit_cast<double>(ReadUint64Le(Data));
	}
	inline float ReadFloatLe(const uint8_t* Data)
	{
		return std::bit_cast<float>(ReadUint32Le(Data));
	}

	inline uint32_t ReadUint24Be(const uint8_t* Data)
	{
		return (uint32_t(Data[0]) << 16) | (uint32_t(Data[1]) << 8) | uint32_t(Data[2]);
	}

	// Two's complement on 24 bits: bit 23 set means the value is v - 0x1000000.
	inline int32_t ReadInt24Be(const uint8_t* Data)
	{
		const uint32_t Value = ReadUint24Be(Data);
		// Example: bytes FF FF FE read as 0xFFFFFE; bit 23 is set, so the result is 16777214 -
		// 16777216 = -2.
		return (Value & 0x800000u) != 0 ? int32_t(Value) - 0x1000000 : int32_t(Value);
	}

	inline void WriteUint64Le(uint8_t* Data, uint64_t Value)
	{
		for (int Index = 0; Index < 8; ++Index)
		{
			Data[Index] = uint8_t(Value >> (8 * Index));
		}
	}

	inline void WriteUint32Le(uint8_t* Data, uint32_t Value)
	{
		for (int Index = 0; Index < 4; ++Index)
		{
			Data[Index] = uint8_t(Value >> (8 * Index));
		}
	}

	inline void WriteDoubleLe(uint8_t* Data, double Value)
	{
		WriteUint64Le(Data, std::bit_cast<uint64_t>(Value));
	}
	inline void WriteFloatLe(uint8_t* Data, float Value)
	{
		WriteUint32Le(Data, std::bit_cast<uint32_t>(Value));
	}

	// The low 24 bits, big-endian: negative values land in two's complement.
	inline void WriteInt24Be(uint8_t* Data, int32_t Value)
	{
		// Example: -2 is 0xFFFFFFFE, masked to 0xFFFFFE and written as FF FF FE; values outside
		// the 24-bit range keep only their low 24 bits.
		const uint32_t Bits = uint32_t(Value) & 0xFFFFFFu;
		Data[0] = uint8_t(Bits >> 16);
		Data[1] = uint8_t(Bits >> 8);
		Data[2] = uint8_t(Bits);
	}
}

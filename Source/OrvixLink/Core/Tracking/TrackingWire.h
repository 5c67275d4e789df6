#pragma once

#include <cstdint>

namespace Orvix::TrackingWire
{
	// The sizes, magics and offsets both ends of the tracking link agree on.
	inline constexpr int32_t NativeSize = 64;
	inline constexpr uint8_t NativeVersion = 1;
	inline constexpr uint8_t CameraMagic[4] = {'O', 'V', 'X', 'C'};
	inline constexpr uint8_t TalentMagic[4] = {'O', 'V', 'X', 'T'};

	inline constexpr int32_t VersionOffset = 4;
	inline constexpr int32_t NumberOffset = 5;
	inline constexpr int32_t TalentFlagsOffset = 6;
	inline constexpr uint8_t TalentVisibleBit = 0x01;
	inline constexpr int32_t PositionOffset = 12; // three float64, metres
	inline constexpr int32_t QuaternionOffset = 36; // camera: four float32 x, y, z, w
	inline constexpr int32_t VerticalFovOffset = 52;
	inline constexpr int32_t AspectOffset = 56;
	inline constexpr int32_t FocusOffset = 60;
	inline constexpr int32_t WidthVectorOffset = 36; // talent: three float32, metres
	inline constexpr int32_t HeightVectorOffset = 48;

	inline constexpr int32_t FreeDSize = 29;
	inline constexpr uint8_t FreeDMessageType = 0xD1;
	inline constexpr int32_t FreeDPanOffset = 2;
	inline constexpr int32_t FreeDTiltOffset = 5;
	inline constexpr int32_t FreeDRollOffset = 8;
	inline constexpr int32_t FreeDXOffset = 11;
	inline constexpr int32_t FreeDYOffset = 14;
	inline constexpr int32_t FreeDZOffset = 17;
	inline constexpr int32_t FreeDZoomOffset = 20;
	inline constexpr int32_t FreeDFocusOffset = 23;
	inline constexpr int32_t FreeDChecksumOffset = 28;

	// (0x40 - sum of bytes 0 to 27) modulo 256.
	inline uint8_t FreeDChecksum(const uint8_t* Data)
	{
		uint8_t Sum = 0x40;
		for (int32_t Index = 0; Index < FreeDChecksumOffset; ++Index)
		{
			Sum = uint8_t(Sum - Data[Index]);
		}
		return Sum;
	}
}

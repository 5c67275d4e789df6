#pragma once

#include <array>
#include <cstdint>

namespace Orvix::Host
{
	// The fields of the three tracking datagrams as the host sends them (metres, right-handed, Z up).
	// The tracking simulator and the tests encode with these; the core only decodes.

	struct FOrvixCameraDatagram
	{
		uint8_t CameraId = 1;
		uint8_t Version = 1;
		double Position[3] = {0.0, 0.0, 0.0}; // metres
		float Orientation[4] = {0.0f, 0.0f, 0.0f, 1.0f}; // x, y, z, w: camera frame (looks along -Z, +Y up) to host frame
		float VerticalFov = 40.0f; // degrees
		float Aspect = 16.0f / 9.0f;
		float Focus = 0.0f; // metres; 0 or less: none
	};

	struct FOrvixTalentDatagram
	{
		uint8_t TalentId = 1;
		uint8_t Version = 1;
		bool bVisible = true;
		double Base[3] = {0.0, 0.0, 0.0}; // metres, middle of the card's bottom edge
		float Width[3] = {1.0f, 0.0f, 0.0f}; // metres, along the bottom edge
		float Height[3] = {0.0f, 0.0f, 1.8f}; // metres, bottom edge to top edge
	};

	// Raw FreeD D1 values: angles in 1/32768 degree, positions in 1/64 mm, all signed 24-bit.
	struct FFreeDMessage
	{
		uint8_t CameraId = 1;
		int32_t Pan = 0;
		int32_t Tilt = 0;
		int32_t Roll = 0;
		int32_t X = 0;
		int32_t Y = 0;
		int32_t Z = 0;
		uint32_t Zoom = 0; // unsigned 24-bit
		uint32_t Focus = 0; // unsigned 24-bit
	};

	std::array<uint8_t, 64> EncodeOrvixCamera(const FOrvixCameraDatagram& Datagram);
	std::array<uint8_t, 64> EncodeOrvixTalent(const FOrvixTalentDatagram& Datagram);
	// With its checksum; values beyond 24 bits keep their low 24 bits.
	std::array<uint8_t, 29> EncodeFreeD(const FFreeDMessage& Message);
}

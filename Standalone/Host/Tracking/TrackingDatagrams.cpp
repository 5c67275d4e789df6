/*
 * Packs the host's tracking structs into fixed-size byte arrays, using the offsets, magic bytes
 * and writers of the core's tracking wire description. The two plugin datagrams share a 64-byte
 * layout that starts with a common header. The FreeD message is 29 bytes, with a checksum over
 * what precedes it.
 */
#include "Host/Tracking/TrackingDatagrams.h"

#include "Core/Tracking/TrackingWire.h"
#include "Core/Tracking/WireBytes.h"

#include <cstring>

namespace Orvix::Host
{
	using namespace Orvix::TrackingWire;

	namespace
	{
		void WriteHeader(std::array<uint8_t, 64>& Bytes, const uint8_t (&Magic)[4], uint8_t Version, uint8_t Number)
		{
			// The 4 magic bytes start the datagram, and the version and id sit at their wire
			// offsets.
			std::memcpy(Bytes.data(), Magic, sizeof(Magic));
			Bytes[VersionOffset] = Version;
			Bytes[NumberOffset] = Number;
		}

		void WriteDoubles(uint8_t* Data, const double (&Values)[3])
		{
			for (int Index = 0; Index < 3; ++Index)
			{
				// Each double takes 8 little-endian bytes, so the three fill 24.
				WireBytes::WriteDoubleLe(Data + 8 * Index, Values[Index]);
			}
		}

		template <int Count>
		void WriteFloats(uint8_t* Data, const float (&Values)[Count])
		{
			for (int Index = 0; Index < Count; ++Index)
			{
				WireBytes::WriteFloatLe(Data + 4 * Index, Values[Index]);
			}
		}
	}

	std::array<uint8_t, 64> EncodeOrvixCamera(const FOrvixCameraDatagram& Datagram)
	{
		// The array is value-initialised, so every byte that no field covers goes out as zero.
		std::array<uint8_t, 64> Bytes{};
		WriteHeader(Bytes, CameraMagic, Datagram.Version, Datagram.CameraId);
		WriteDoubles(Bytes.data() + PositionOffset, Datagram.Position);
		WriteFloats(Bytes.data() + QuaternionOffset, Datagram.Orientation);
		WireBytes::WriteFloatLe(Bytes.data() + VerticalFovOffset, Datagram.VerticalFov);
		WireBytes::WriteFloatLe(Bytes.data() + AspectOffset, Datagram.Aspect);
		WireBytes::WriteFloatLe(Bytes.data() + FocusOffset, Datagram.Focus);
		return Bytes;
	}

	std::array<uint8_t, 64> EncodeOrvixTalent(const FOrvixTalentDatagram& Datagram)
	{
		std::array<uint8_t, 64> Bytes{};
		WriteHeader(Bytes, TalentMagic, Datagram.Version, Datagram.TalentId);
		// Only the visible bit is ever set in the flags byte.
		Bytes[TalentFlagsOffset] = Datagram.bVisible ? TalentVisibleBit : 0;
		// The card's base point uses the same slot as the camera's position.
		WriteDoubles(Bytes.data() + PositionOffset, Datagram.Base);
		WriteFloats(Bytes.data() + WidthVectorOffset, Datagram.Width);
		WriteFloats(Bytes.data() + HeightVectorOffset, Datagram.Height);
		return Bytes;
	}

	std::array<uint8_t, 29> EncodeFreeD(const FFreeDMessage& Message)
	{
		std::array<uint8_t, 29> Bytes{};
		Bytes[0] = FreeDMessageType;
		Bytes[1] = Message.CameraId;
		WireBytes::WriteInt24Be(Bytes.data() + FreeDPanOffset, Message.Pan);
		WireBytes::WriteInt24Be(Bytes.data() + FreeDTiltOffset, Message.Tilt);
		WireBytes::WriteInt24Be(Bytes.data() + FreeDRollOffset, Message.Roll);
		WireBytes::WriteInt24Be(Bytes.data() + FreeDXOffset, Message.X);
		WireBytes::WriteInt24Be(Bytes.data() + FreeDYOffset, Message.Y);
		WireBytes::WriteInt24Be(Bytes.data() + FreeDZOffset, Message.Z);
		// The value is masked to 24 bits before it is written, so a zoom of 0x1000001 goes out as
		// 1. Focus fills the three bytes right after it.
		WireBytes::WriteInt24Be(Bytes.data() + FreeDZoomOffset, int32_t(Message.Zoom & 0xFFFFFFu));
		WireBytes::WriteInt24Be(Bytes.data() + FreeDZoomOffset + 3, int32_t(Message.Focus & 0xFFFFFFu));
		// The checksum is computed last, over the bytes already written, so every field must be in
		// place before this line.
		Bytes[FreeDChecksumOffset] = FreeDChecksum(Bytes.data());
		return Bytes;
	}
}

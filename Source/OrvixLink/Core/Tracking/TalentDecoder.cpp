/*
 * Decodes the talent datagram into a card pose. It checks length, magic and version, then reads
 * the base point as three little-endian doubles and the width and height vectors as three
 * little-endian floats each. Host metres in a right-handed frame become Unreal centimetres by
 * scaling by 100 and negating Y. OutPose is written only after every value is finite, and
 * visibility needs both the flag bit and card sides longer than MinVisibleLength.
 */
#include "Core/Tracking/TalentDecoder.h"

#include "Core/Tracking/DecodeRejection.h"

#include "Core/Tracking/TrackingWire.h"
#include "Core/Tracking/WireBytes.h"

#include <cmath>
#include <cstring>

namespace Orvix
{
	namespace
	{
		constexpr double MinVisibleLength = 0.1; // centimetres

		FVector ReadFloatVector(const uint8_t* Data)
		{
			return FVector(WireBytes::ReadFloatLe(Data), WireBytes::ReadFloatLe(Data + 4), WireBytes::ReadFloatLe(Data + 8));
		}

		bool IsFinite(const FVector& V)
		{
			return std::isfinite(V.X) && std::isfinite(V.Y) && std::isfinite(V.Z);
		}

		// Host metres, right-handed, to Unreal centimetres, left-handed.
		FVector HostToUnreal(const FVector& V)
		{
			return FVector(V.X * 100.0, -V.Y * 100.0, V.Z * 100.0);
		}
	}

	bool DecodeTalent(const uint8_t* Data, int32_t Size, FOrvixTalentPose& OutPose, const char** OutReason)
	{
		using namespace TrackingWire;
		if (Data == nullptr || Size != NativeSize)
		{
			// A null pointer is refused as a wrong length, before any byte is read.
			return DecodeRejection::Reject(OutReason, DecodeRejection::Length);
		}
		if (std::memcmp(Data, TalentMagic, sizeof(TalentMagic)) != 0)
		{
			return DecodeRejection::Reject(OutReason, DecodeRejection::Magic);
		}
		if (Data[VersionOffset] != NativeVersion)
		{
			return DecodeRejection::Reject(OutReason, DecodeRejection::Version);
		}

		// Only reached with exactly NativeSize bytes, so every offset read here lies inside the
		// buffer.
		const FVector Base(WireBytes::ReadDoubleLe(Data + PositionOffset), WireBytes::ReadDoubleLe(Data + PositionOffset + 8),
			WireBytes::ReadDoubleLe(Data + PositionOffset + 16));
		const FVector Width = ReadFloatVector(Data + WidthVectorOffset);
		const FVector Height = ReadFloatVector(Data + HeightVectorOffset);
		// Checked after the unit change too: a huge but finite base point overflows in it.
		const FVector Location = HostToUnreal(Base);
		if (!IsFinite(Base) || !IsFinite(Width) || !IsFinite(Height) || !IsFinite(Location))
		{
			return DecodeRejection::Reject(OutReason, DecodeRejection::NonFinite);
		}

		// Nothing is written before this point, so each earlier rejection leaves OutPose as it
		// was.
		OutPose.Location = Location;
		OutPose.WidthVector = HostToUnreal(Width);
		OutPose.HeightVector = HostToUnreal(Height);
		// One byte, so numbers run 0 to 255.
		OutPose.TalentId = Data[NumberOffset];
		// Example: the visible bit set but a width of 0.05 cm still gives an invisible card.
		OutPose.bVisible = (Data[TalentFlagsOffset] & TalentVisibleBit) != 0 && OutPose.WidthVector.Size() > MinVisibleLength &&
			OutPose.HeightVector.Size() > MinVisibleLength;
		// Number 0 marks a datagram to ignore; the record is filled all the same.
		return OutPose.TalentId != 0 || DecodeRejection::Reject(OutReason, DecodeRejection::TalentNumberZero);
	}
}

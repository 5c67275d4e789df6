/*
 * Fuzzes the talent decoder: a refused datagram must leave its pose untouched unless it is exactly
 * native-size talent 0, and any filled pose must hold finite vectors, a one-byte talent number and
 * the unchanged receive time.
 */
#include "Core/Tracking/OrvixLinkReceiver.h"
#include "Core/Tracking/TrackingWire.h"
#include "PoseChecks.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	using namespace Orvix;
	const std::vector<uint8_t> Datagram(Data, Data + Size);
	FOrvixTalentPose Before;
	// The whole record is zeroed before its fields are set, so the byte comparison of Before and
	// Pose does not depend on leftover bytes between fields.
	Fuzz::ZeroBytes(Before);
	Before.Location = FVector(-7.25, 11.5, 1e9);
	Before.WidthVector = FVector(3.0, 2.0, 1.0);
	Before.HeightVector = FVector(-1.0, -2.0, -3.0);
	Before.TalentId = -99;
	Before.bVisible = true;
	Before.ReceivedTime = 1234.5;
	FOrvixTalentPose Pose;
	Fuzz::CopyBytes(Before, Pose);
	const bool bAccepted = FOrvixLinkReceiver::DecodeTalent(Datagram.data(), static_cast<int32_t>(Datagram.size()), Pose);

	// Talent number 0 marks a datagram to ignore: refused, yet its record is filled.
	const bool bFilled = bAccepted || Fuzz::BytesOf(Pose) != Fuzz::BytesOf(Before);
	if (!bAccepted)
	{
		Fuzz::Require(!bFilled || (Size == size_t(TrackingWire::NativeSize) && Pose.TalentId == 0),
			"a rejected datagram leaves the pose untouched unless it is talent 0");
	}
	if (bFilled)
	{
		Fuzz::Require(Fuzz::IsFinite(Pose.Location) && Fuzz::IsFinite(Pose.WidthVector) && Fuzz::IsFinite(Pose.HeightVector),
			"an accepted talent's vectors are finite");
		Fuzz::Require(Pose.TalentId >= 0 && Pose.TalentId <= 255, "an accepted talent number is one byte");
		Fuzz::Require(Pose.ReceivedTime == Before.ReceivedTime, "decoders leave the receive time alone");
	}
	return 0;
}

#include "Core/Tracking/OrvixLinkReceiver.h"
#include "PoseChecks.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	using namespace Orvix;
	// An exact copy, so reading past the datagram is caught wherever the input came from.
	const std::vector<uint8_t> Datagram(Data, Data + Size);
	FOrvixCameraPose Before;
	Fuzz::FillSentinelCameraPose(Before);
	FOrvixCameraPose Pose;
	Fuzz::CopyBytes(Before, Pose);
	const bool bAccepted = FOrvixLinkReceiver::DecodeFreeD(Datagram.data(), static_cast<int32_t>(Datagram.size()), Pose);
	Fuzz::RequireDecodedCamera(bAccepted, Before, Pose);
	return 0;
}

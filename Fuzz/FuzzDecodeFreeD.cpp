/*
 * Feeds any bytes to the FreeD camera decoder through the shared camera-pose checks.
 */
#include "Core/Tracking/OrvixLinkReceiver.h"
#include "PoseChecks.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	Orvix::Fuzz::FuzzCameraDecoder(&Orvix::FOrvixLinkReceiver::DecodeFreeD, Data, Size);
	return 0;
}

#pragma once

#include "Core/Platform/OrvixApi.h"

#include <cstdint>
#include <optional>

namespace Orvix
{
	// A timecode as the engine keeps it for the frame being drawn, with its frame rate.
	struct FOrvixTimecode
	{
		int32_t Hours = 0;
		int32_t Minutes = 0;
		int32_t Seconds = 0;
		int32_t Frames = 0;
		int32_t RateNumerator = 0;
		int32_t RateDenominator = 1;
	};

	// The engine's timecode (FApp::GetTimecode and FApp::GetTimecodeFrameRate); none unless a
	// timecode provider runs. Game thread.
	class IOrvixTimecodeSource
	{
	public:
		virtual ~IOrvixTimecodeSource() = default;
		virtual std::optional<FOrvixTimecode> GetTimecode() const = 0;
	};

	// In NDI's units (100 ns since midnight); none for a rate that is not positive or a field out
	// of range, so a broken provider falls back to the runtime's own timecode.
	ORVIXLINK_API std::optional<int64_t> TimecodeTo100Ns(const FOrvixTimecode& Timecode);
}

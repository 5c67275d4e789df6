#pragma once

#include "Core/Settings/OrvixLinkSettings.h"
#include "Core/Tracking/TrackingOptions.h"

#include <string>
#include <string_view>
#include <vector>

namespace Orvix
{
	class FOrvixLinkReceiver;

	// The receiver's options from the settings. A value that cannot be used is named in Problem:
	// a bad lens setting falls back to the default mapping, a bad sender list refuses every sender.
	FOrvixTrackingOptions MakeTrackingOptions(const FOrvixLinkSettings& Settings);

	// The frame's tracking step, the same for every caller: the receiver takes this frame's
	// settings, then reads what waits on the port (once a frame, whoever asks first).
	void PollTracking(FOrvixLinkReceiver& Receiver, const FOrvixLinkSettings& Settings);

	// Every rule of the settings page that Settings break, each naming its setting; empty when they
	// may be stored as they are.
	std::vector<std::string> ListTrackingSettingsProblems(const FOrvixLinkSettings& Settings);

	// The longest delay the pose history can serve.
	inline constexpr float MaxTrackingDelayMs = 500.0f;
}

#pragma once

#include "Core/Settings/OrvixLinkSettings.h"
#include "Core/Tracking/TrackingOptions.h"

#include <string>
#include <string_view>

namespace Orvix
{
	// The receiver's options from the settings. A value that cannot be used is named in Problem:
	// a bad lens setting falls back to the default mapping, a bad sender list refuses every sender.
	FOrvixTrackingOptions MakeTrackingOptions(const FOrvixLinkSettings& Settings);

	// Whether Settings may be stored as they are: the refusals of the settings page. False with the
	// setting and the rule in OutError.
	bool CheckTrackingSettings(const FOrvixLinkSettings& Settings, std::string& OutError);

	// The longest delay the pose history can serve.
	inline constexpr float MaxTrackingDelayMs = 500.0f;
}

#pragma once

#include "Core/Tracking/FreeDLens.h"
#include "Core/Tracking/TrackingSources.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Orvix
{
	// The settings values a set of options was made from, so the same values are not read again.
	struct FOrvixTrackingSettingsValues
	{
		int32_t ZoomMin = 0;
		int32_t ZoomMax = 0;
		float FocalMin = 0.0f;
		float FocalMax = 0.0f;
		std::string ZoomUnits;
		std::string LensTable;
		std::string FocusUnits;
		int32_t FocusMin = 0;
		int32_t FocusMax = 0;
		float FocusNear = 0.0f;
		float FocusFar = 0.0f;
		float DelayMs = 0.0f;
		std::string Sources;

		bool operator==(const FOrvixTrackingSettingsValues&) const = default;
	};

	// How the receiver treats what arrives: the FreeD lens, the delay, who may send.
	struct FOrvixTrackingOptions
	{
		FOrvixFreeDLens Lens;
		double DelaySeconds = 0.0;
		// Empty: any sender.
		std::vector<FOrvixIpv4Range> Sources;
		// Sources as the receiver looks a sender up.
		FOrvixSenderSet AllowedSenders;
		// The sender list could not be read: nothing is accepted until it is fixed.
		bool bRefuseEverySender = false;
		// What in the settings could not be used and what is done instead; empty when all is well.
		std::string Problem;
		// Empty when the options were not made from settings.
		std::optional<FOrvixTrackingSettingsValues> MadeFrom;
	};
}

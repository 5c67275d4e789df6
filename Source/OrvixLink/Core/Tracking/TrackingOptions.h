#pragma once

#include "Core/Tracking/FreeDLens.h"
#include "Core/Tracking/TrackingSources.h"

#include <string>
#include <vector>

namespace Orvix
{
	// How the receiver treats what arrives: the FreeD lens, the delay, who may send.
	struct FOrvixTrackingOptions
	{
		FOrvixFreeDLens Lens;
		double DelaySeconds = 0.0;
		// Empty: any sender.
		std::vector<FOrvixIpv4Range> Sources;
		// The sender list could not be read: nothing is accepted until it is fixed.
		bool bRefuseEverySender = false;
		// What in the settings could not be used and what is done instead; empty when all is well.
		std::string Problem;
	};
}

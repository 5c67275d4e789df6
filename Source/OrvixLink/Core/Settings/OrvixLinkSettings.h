#pragma once

#include <cstdint>
#include <string>

namespace Orvix
{
	// The plugin's project settings, one field per property in declaration order. A default-built
	// record holds the defaults of the settings schema.
	struct FOrvixLinkSettings
	{
		int32_t Port;
		int32_t CameraId;
		bool bAutoSpawnCamera;
		bool bHidePlayerPawn;
		bool bSendNdi;
		std::string NdiName;
		int32_t OutputWidth;
		int32_t OutputHeight;
		bool bShowTalent;
		bool bTalentCastsShadow;
		float TalentBrightness;
		bool bFlipTalentHorizontal;
		bool bFlipTalentVertical;
		int32_t NdiFrameRate;
		int32_t FreeDZoomMin;
		int32_t FreeDZoomMax;
		float FreeDFocalMin;
		float FreeDFocalMax;
		std::string FreeDZoomUnits;
		std::string FreeDLensTable;
		std::string FreeDFocusUnits;
		int32_t FreeDFocusMin;
		int32_t FreeDFocusMax;
		float FreeDFocusNear;
		float FreeDFocusFar;
		float TrackingDelayMs;
		std::string TrackingSources;
		bool bPublishLiveLink;
		std::string NdiClusterNodes;

		FOrvixLinkSettings();
	};
}

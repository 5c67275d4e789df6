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

		FOrvixLinkSettings();
	};
}

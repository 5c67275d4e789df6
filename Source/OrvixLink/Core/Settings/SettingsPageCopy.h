#pragma once

#include "Core/Settings/OrvixLinkSettings.h"

namespace Orvix
{
	// Every setting from the settings page, a record with one member per setting under the same
	// names (the engine's page in the module, a plain record in tests); its strings go through
	// ToCore. A setting left out here would read as its default.
	template <typename TPage, typename FToCore>
	FOrvixLinkSettings CopySettingsPage(const TPage& Page, FToCore ToCore)
	{
		FOrvixLinkSettings Settings;
		Settings.Port = Page.Port;
		Settings.CameraId = Page.CameraId;
		Settings.bAutoSpawnCamera = Page.bAutoSpawnCamera;
		Settings.bHidePlayerPawn = Page.bHidePlayerPawn;
		Settings.bSendNdi = Page.bSendNdi;
		Settings.NdiName = ToCore(Page.NdiName);
		Settings.OutputWidth = Page.OutputWidth;
		Settings.OutputHeight = Page.OutputHeight;
		Settings.bShowTalent = Page.bShowTalent;
		Settings.bTalentCastsShadow = Page.bTalentCastsShadow;
		Settings.TalentBrightness = Page.TalentBrightness;
		Settings.bFlipTalentHorizontal = Page.bFlipTalentHorizontal;
		Settings.bFlipTalentVertical = Page.bFlipTalentVertical;
		Settings.NdiFrameRate = Page.NdiFrameRate;
		Settings.FreeDZoomMin = Page.FreeDZoomMin;
		Settings.FreeDZoomMax = Page.FreeDZoomMax;
		Settings.FreeDFocalMin = Page.FreeDFocalMin;
		Settings.FreeDFocalMax = Page.FreeDFocalMax;
		Settings.FreeDZoomUnits = ToCore(Page.FreeDZoomUnits);
		Settings.FreeDLensTable = ToCore(Page.FreeDLensTable);
		Settings.FreeDFocusUnits = ToCore(Page.FreeDFocusUnits);
		Settings.FreeDFocusMin = Page.FreeDFocusMin;
		Settings.FreeDFocusMax = Page.FreeDFocusMax;
		Settings.FreeDFocusNear = Page.FreeDFocusNear;
		Settings.FreeDFocusFar = Page.FreeDFocusFar;
		Settings.TrackingDelayMs = Page.TrackingDelayMs;
		Settings.TrackingSources = ToCore(Page.TrackingSources);
		Settings.bPublishLiveLink = Page.bPublishLiveLink;
		Settings.NdiClusterNodes = ToCore(Page.NdiClusterNodes);
		return Settings;
	}
}

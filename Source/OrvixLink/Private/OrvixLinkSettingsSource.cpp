#include "OrvixLinkSettingsSource.h"

#include "OrvixLinkSettings.h"
#include "OrvixStrings.h"

Orvix::FOrvixLinkSettings FOrvixLinkSettingsSource::Read() const
{
	const UOrvixLinkSettings* Page = GetDefault<UOrvixLinkSettings>();
	Orvix::FOrvixLinkSettings Settings;
	Settings.Port = Page->Port;
	Settings.CameraId = Page->CameraId;
	Settings.bAutoSpawnCamera = Page->bAutoSpawnCamera;
	Settings.bHidePlayerPawn = Page->bHidePlayerPawn;
	Settings.bSendNdi = Page->bSendNdi;
	Settings.NdiName = OrvixStrings::ToCore(Page->NdiName);
	Settings.OutputWidth = Page->OutputWidth;
	Settings.OutputHeight = Page->OutputHeight;
	Settings.bShowTalent = Page->bShowTalent;
	Settings.bTalentCastsShadow = Page->bTalentCastsShadow;
	Settings.TalentBrightness = Page->TalentBrightness;
	Settings.bFlipTalentHorizontal = Page->bFlipTalentHorizontal;
	Settings.bFlipTalentVertical = Page->bFlipTalentVertical;
	Settings.NdiFrameRate = Page->NdiFrameRate;
	Settings.FreeDZoomMin = Page->FreeDZoomMin;
	Settings.FreeDZoomMax = Page->FreeDZoomMax;
	Settings.FreeDFocalMin = Page->FreeDFocalMin;
	Settings.FreeDFocalMax = Page->FreeDFocalMax;
	Settings.FreeDZoomUnits = OrvixStrings::ToCore(Page->FreeDZoomUnits);
	Settings.FreeDLensTable = OrvixStrings::ToCore(Page->FreeDLensTable);
	Settings.FreeDFocusUnits = OrvixStrings::ToCore(Page->FreeDFocusUnits);
	Settings.FreeDFocusMin = Page->FreeDFocusMin;
	Settings.FreeDFocusMax = Page->FreeDFocusMax;
	Settings.FreeDFocusNear = Page->FreeDFocusNear;
	Settings.FreeDFocusFar = Page->FreeDFocusFar;
	Settings.TrackingDelayMs = Page->TrackingDelayMs;
	Settings.TrackingSources = OrvixStrings::ToCore(Page->TrackingSources);
	return Settings;
}

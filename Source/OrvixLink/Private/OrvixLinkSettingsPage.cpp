#include "OrvixLinkSettings.h"

#include "OrvixLinkSettingsSource.h"
#include "OrvixStrings.h"

#include "Core/Platform/Log.h"
#include "Core/Settings/SettingsSchema.h"

UOrvixLinkSettings::UOrvixLinkSettings()
{
	// Places the page at Project Settings > Plugins > Orvix Link, where the headless host's
	// settings command says it is; the base registers it.
	CategoryName = FName(*OrvixStrings::ToEngine(Orvix::SettingsPageCategory));
	SectionName = FName(*OrvixStrings::ToEngine(Orvix::SettingsPageSection));
}

#if WITH_EDITOR
void UOrvixLinkSettings::PreEditChange(FProperty* PropertyAboutToChange)
{
	UDeveloperSettings::PreEditChange(PropertyAboutToChange);
	BeforeEdit = FOrvixLinkSettingsSource().Read();
}

void UOrvixLinkSettings::PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent)
{
	if (std::string Refusal; !Orvix::CheckSettingsEdit(BeforeEdit, FOrvixLinkSettingsSource().Read(), Refusal))
	{
		// Only the settings the rules judge can be refused; they are put back as they stood.
		FreeDZoomMin = BeforeEdit.FreeDZoomMin;
		FreeDZoomMax = BeforeEdit.FreeDZoomMax;
		FreeDFocalMin = BeforeEdit.FreeDFocalMin;
		FreeDFocalMax = BeforeEdit.FreeDFocalMax;
		FreeDZoomUnits = OrvixStrings::ToEngine(BeforeEdit.FreeDZoomUnits);
		FreeDLensTable = OrvixStrings::ToEngine(BeforeEdit.FreeDLensTable);
		FreeDFocusUnits = OrvixStrings::ToEngine(BeforeEdit.FreeDFocusUnits);
		FreeDFocusMin = BeforeEdit.FreeDFocusMin;
		FreeDFocusMax = BeforeEdit.FreeDFocusMax;
		FreeDFocusNear = BeforeEdit.FreeDFocusNear;
		FreeDFocusFar = BeforeEdit.FreeDFocusFar;
		TrackingSources = OrvixStrings::ToEngine(BeforeEdit.TrackingSources);
		Orvix::OrvixLog(Orvix::LogOrvixLink, Orvix::ELogVerbosity::Warning, "Setting not changed: " + Refusal);
	}
	UDeveloperSettings::PostEditChangeProperty(PropertyChangedEvent);
}
#endif

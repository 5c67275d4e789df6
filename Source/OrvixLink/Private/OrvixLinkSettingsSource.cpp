/*
 * Copies the settings page's class default object into the core's settings, converting each string
 * to UTF-8.
 */
#include "OrvixLinkSettingsSource.h"

#include "OrvixLinkSettings.h"
#include "OrvixStrings.h"

#include "Core/Settings/SettingsPageCopy.h"

Orvix::FOrvixLinkSettings FOrvixLinkSettingsSource::Read() const
{
	return Orvix::CopySettingsPage(*GetDefault<UOrvixLinkSettings>(), [](const FString& Text) { return OrvixStrings::ToCore(Text); });
}

#include "Core/Settings/OrvixLinkSettings.h"

#include "Core/Settings/SettingsSchema.h"

namespace Orvix
{
	// The defaults live once, in the schema.
	FOrvixLinkSettings::FOrvixLinkSettings()
	{
		for (const FOrvixSettingInfo& Info : GetSettingsSchema())
		{
			SetSettingValue(*this, Info, GetSettingDefault(Info));
		}
	}
}

#include "OrvixLinkSettings.h"

UOrvixLinkSettings::UOrvixLinkSettings()
{
	// Places the page at Project Settings > Plugins > Orvix Link; the base registers it.
	CategoryName = TEXT("Plugins");
	SectionName = TEXT("Orvix Link");
}

/*
 * Factory behind the Orvix Link entry of the Live Link Source menu: fixed display texts, a plain
 * menu entry, and a new source for each request.
 */
#include "LiveLink/OrvixLiveLinkSourceFactory.h"

#include "LiveLink/OrvixLiveLinkSource.h"
#include "OrvixLinkSettings.h"

#define LOCTEXT_NAMESPACE "OrvixLiveLink"

FText UOrvixLiveLinkSourceFactory::GetSourceDisplayName() const
{
	return LOCTEXT("SourceDisplayName", "Orvix Link");
}

FText UOrvixLiveLinkSourceFactory::GetSourceTooltip() const
{
	return LOCTEXT("SourceTooltip",
		"Orvix's camera tracking and keyed talent, from Orvix Link's UDP port: \"Orvix Camera N\" (camera role) per camera, "
		"\"Orvix Talent N\" (transform role) per talent.");
}

ULiveLinkSourceFactory::EMenuType UOrvixLiveLinkSourceFactory::GetMenuType() const
{
	// A button: the source needs nothing from the user.
	return EMenuType::MenuEntry;
}

TSharedPtr<ILiveLinkSource> UOrvixLiveLinkSourceFactory::CreateSource(const FString& ConnectionString) const
{
	// The connection string is ignored, and every call returns a fresh, unattached source.
	return MakeShared<FOrvixLiveLinkSource>();
}

#if ORVIX_LIVE_LINK_FACTORY_IS_ENABLED
bool UOrvixLiveLinkSourceFactory::IsEnabled() const
{
	// Reads the settings class default object, so the entry follows the current project setting
	// each time it is queried.
	return GetDefault<UOrvixLinkSettings>()->bPublishLiveLink;
}
#endif

#undef LOCTEXT_NAMESPACE

#pragma once

#include "CoreMinimal.h"
#include "LiveLinkSourceFactory.h"

#include "OrvixEngineVersion.h"

#include "OrvixLiveLinkSourceFactory.generated.h"

// The "Orvix Link" entry of the Live Link panel's Source menu, and the factory that presets and
// runtime creation use (any connection string: the source has nothing to connect to).
UCLASS(meta = (DisplayName = "Orvix Link Source Factory"))
class UOrvixLiveLinkSourceFactory : public ULiveLinkSourceFactory
{
	GENERATED_BODY()

public:
	virtual FText GetSourceDisplayName() const override;
	virtual FText GetSourceTooltip() const override;
	virtual EMenuType GetMenuType() const override;
	virtual TSharedPtr<ILiveLinkSource> CreateSource(const FString& ConnectionString) const override;
#if ORVIX_LIVE_LINK_FACTORY_IS_ENABLED
	// Greyed out in the panel while the settings say not to publish.
	virtual bool IsEnabled() const override;
#endif
#if ORVIX_LIVE_LINK_CREATE_FROM_PRESET
	// The preset's form goes to the connection string's, as the base does.
	using ULiveLinkSourceFactory::CreateSource;
#endif
};

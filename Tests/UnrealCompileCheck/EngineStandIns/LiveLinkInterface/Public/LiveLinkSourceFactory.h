/*
 * Declares the abstract factory that names a source type and creates sources from a connection
 * string, and from 5.8 also from a preset.
 */
#pragma once

// Mirrors LiveLinkInterface/Public/LiveLinkSourceFactory.h, 5.1-5.8 (5.4 adds IsEnabled, 5.8 the
// creation from a preset).
#include "CoreMinimal.h"
#include "UObject/Object.h"

#if ORVIX_STANDIN_ENGINE_MINOR >= 8
struct FLiveLinkSourcePreset;
#endif
class ILiveLinkClient;
class ILiveLinkSource;

UCLASS(Abstract)
class ULiveLinkSourceFactory : public UObject
{
	GENERATED_BODY()

public:
	virtual FText GetSourceDisplayName() const;
	virtual FText GetSourceTooltip() const;

	enum class EMenuType
	{
		SubPanel,
		MenuEntry,
		Disabled,
	};
	// Returns Disabled unless a factory overrides it with SubPanel or MenuEntry.
	virtual EMenuType GetMenuType() const
	{
		return EMenuType::Disabled;
	}

	virtual TSharedPtr<ILiveLinkSource> CreateSource(const FString& ConnectionString) const;
#if ORVIX_STANDIN_ENGINE_MINOR >= 8
	// Exists only from 5.8, so overrides need the same guard; a subclass that overrides just one
	// CreateSource hides the other unless it adds a using-declaration.
	virtual TSharedPtr<ILiveLinkSource> CreateSource(const FLiveLinkSourcePreset& SourcePreset);
#endif
#if ORVIX_STANDIN_ENGINE_MINOR >= 4
	// Present only from 5.4, so an override marked override needs the matching guard.
	virtual bool IsEnabled() const
	{
		return true;
	}
#endif
};

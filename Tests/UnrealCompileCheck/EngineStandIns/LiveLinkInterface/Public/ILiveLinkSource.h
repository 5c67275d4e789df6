/*
 * Declares the interface a Live Link source implements: ReceiveClient hands it the client and its
 * source GUID, and the remaining calls report type, machine, status and validity or ask it to shut
 * down. Update, CanBeDisplayedInUI and, from 5.6, GetSourceToolTip have bodies, so an implementer
 * must override only the pure calls.
 */
#pragma once

// Mirrors LiveLinkInterface/Public/ILiveLinkSource.h, 5.1-5.8 (5.6 adds the source's tooltip).
#include "CoreMinimal.h"
#include "LiveLinkTypes.h"

class ILiveLinkClient;

class ILiveLinkSource
{
public:
	virtual ~ILiveLinkSource()
	{
	}
	virtual void ReceiveClient(ILiveLinkClient* InClient, FGuid InSourceGuid) = 0;
	virtual void Update()
	{
	}
	virtual bool CanBeDisplayedInUI() const
	{
		return true;
	}
	virtual bool IsSourceStillValid() const = 0;
	virtual bool RequestSourceShutdown() = 0;
	virtual FText GetSourceType() const = 0;
	virtual FText GetSourceMachineName() const = 0;
	virtual FText GetSourceStatus() const = 0;
#if ORVIX_STANDIN_ENGINE_MINOR >= 6
	// Present only from 5.6, so an override marked override must sit under the same
	// ORVIX_STANDIN_ENGINE_MINOR >= 6 guard.
	virtual FText GetSourceToolTip() const
	{
		return FText::GetEmpty();
	}
#endif
};

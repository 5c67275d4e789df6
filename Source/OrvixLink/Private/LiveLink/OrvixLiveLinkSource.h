#pragma once

#include "CoreMinimal.h"
#include "ILiveLinkSource.h"

#include "OrvixEngineVersion.h"

#include <memory>

class FEngineLiveLinkClient;
namespace Orvix
{
	class FOrvixLiveLinkPublisher;
}

// The "Orvix Link" Live Link source: publishes the plugin's one tracking receiver (no socket of its
// own) through the core's publisher, on the game thread, in each of the client's updates.
class FOrvixLiveLinkSource : public ILiveLinkSource
{
public:
	FOrvixLiveLinkSource();
	virtual ~FOrvixLiveLinkSource() override;

	virtual void ReceiveClient(ILiveLinkClient* InClient, FGuid InSourceGuid) override;
	virtual void Update() override;
	virtual bool IsSourceStillValid() const override;
	virtual bool RequestSourceShutdown() override;
	virtual FText GetSourceType() const override;
	virtual FText GetSourceMachineName() const override;
	virtual FText GetSourceStatus() const override;
#if ORVIX_LIVE_LINK_SOURCE_TOOLTIP
	virtual FText GetSourceToolTip() const override;
#endif

private:
	std::unique_ptr<FEngineLiveLinkClient> Client;
	std::unique_ptr<Orvix::FOrvixLiveLinkPublisher> Publisher;
};

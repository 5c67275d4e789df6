/*
 * Publishes the engine hub's context through a Live Link publisher once per frame from the core
 * ticker. Destruction removes the ticker first, then asks the publisher to shut down.
 */
#include "Host/LiveLink/HostLiveLinkSource.h"

#include "Core/Platform/OrvixAssert.h"
#include "Host/Engine/HostEngine.h"
#include "Host/LiveLink/HostLiveLinkClient.h"

namespace Orvix::Host
{
	FHostLiveLinkSource::FHostLiveLinkSource(FHostEngine& InEngine, FHostLiveLinkClient& Client) : Engine(InEngine), Publisher(Client)
	{
		// The callback holds this and returns true, so it stays until the destructor removes it.
		Ticker = Engine.GetCoreTicker().AddTicker("OrvixLiveLink", [this](float) {
			Publisher.Publish(Engine.GetHub().GetContext());
			return true;
		});
	}

	FHostLiveLinkSource::~FHostLiveLinkSource()
	{
		Engine.GetCoreTicker().RemoveTicker(Ticker);
		// Pushes run on this thread only, so the first answer is already yes.
		const bool bLetGo = Publisher.RequestShutdown();
		ORVIX_ASSERT(bLetGo);
		(void)bLetGo;
	}
}

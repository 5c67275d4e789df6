#pragma once

#include "Core/LiveLink/OrvixLiveLinkPublisher.h"
#include "Host/Engine/HostTicker.h"

namespace Orvix::Host
{
	class FHostEngine;
	class FHostLiveLinkClient;

	// The "Orvix Link" source added to a Live Link client: publishes the engine's hub once per
	// frame, as the engine's client updates its sources. Game thread.
	class FHostLiveLinkSource
	{
	public:
		// The engine and the client outlive the source.
		FHostLiveLinkSource(FHostEngine& InEngine, FHostLiveLinkClient& Client);
		~FHostLiveLinkSource();
		FHostLiveLinkSource(const FHostLiveLinkSource&) = delete;
		FHostLiveLinkSource& operator=(const FHostLiveLinkSource&) = delete;

		std::string GetStatus() const { return Publisher.GetStatus(); }
		FOrvixLiveLinkPublisher& GetPublisher() { return Publisher; }

	private:
		FHostEngine& Engine;
		FOrvixLiveLinkPublisher Publisher;
		FHostTicker::FHandle Ticker = 0;
	};
}

#pragma once

#include "Core/Capture/CoreTicker.h"
#include "Host/Engine/HostTicker.h"

#include <string>

namespace Orvix::Host
{
	// The host's core ticker behind the core's ticker port. The host ticker has no start delay:
	// the picture output asks for none.
	class FHostTickerPort final : public IOrvixCoreTicker
	{
	public:
		// Ticker outlives the port.
		explicit FHostTickerPort(FHostTicker& InTicker) : Ticker(InTicker) {}

		FOrvixTickerHandle AddTicker(std::string_view Name, float /*DelaySeconds*/, std::function<bool(float DeltaTime)> Tick) override
		{
			return Ticker.AddTicker(std::string(Name), std::move(Tick));
		}
		void RemoveTicker(FOrvixTickerHandle Handle) override { Ticker.RemoveTicker(Handle); }

	private:
		FHostTicker& Ticker;
	};
}

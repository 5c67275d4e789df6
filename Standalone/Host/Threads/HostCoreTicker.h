#pragma once

#include "Core/Capture/CoreTicker.h"

#include <functional>
#include <map>
#include <string>

namespace Orvix::Host
{
	// The headless core ticker. Game thread only.
	class FHostCoreTicker final : public IOrvixCoreTicker
	{
	public:
		FOrvixTickerHandle AddTicker(std::string_view Name, float DelaySeconds, std::function<bool(float DeltaTime)> Tick) override;
		void RemoveTicker(FOrvixTickerHandle Handle) override;

		// Calls every registered tick once whose delay has passed; a tick that returns false, or
		// is removed meanwhile, is not called again.
		void Tick(float DeltaTime);

		size_t GetTickerCount() const { return Tickers.size(); }

	private:
		struct FEntry
		{
			std::string Name;
			float SecondsUntilDue = 0.0f;
			std::function<bool(float)> Tick;
		};

		std::map<FOrvixTickerHandle, FEntry> Tickers;
		FOrvixTickerHandle NextHandle = 1;
	};
}

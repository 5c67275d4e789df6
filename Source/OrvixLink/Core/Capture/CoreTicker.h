#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace Orvix
{
	// Registration on the core ticker; 0 is empty.
	using FOrvixTickerHandle = uint64_t;

	// FTSTicker::GetCoreTicker(): calls each tick on the game thread once per engine tick while
	// it returns true.
	class IOrvixCoreTicker
	{
	public:
		IOrvixCoreTicker() = default;
		virtual ~IOrvixCoreTicker() = default;
		IOrvixCoreTicker(const IOrvixCoreTicker&) = delete;
		IOrvixCoreTicker& operator=(const IOrvixCoreTicker&) = delete;

		virtual FOrvixTickerHandle AddTicker(std::string_view Name, float DelaySeconds, std::function<bool(float DeltaTime)> Tick) = 0;

		// Harmless for a registration that already ended.
		virtual void RemoveTicker(FOrvixTickerHandle Handle) = 0;
	};
}

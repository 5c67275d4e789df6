/*
 * Maps the core's integer ticker handles, counting up from 1, to engine delegate handles, so the
 * core never holds engine types; the destructor removes every handle still recorded.
 */
#pragma once

#include "Containers/Ticker.h"

#include "Core/Capture/CoreTicker.h"

#include <map>

// The engine's core ticker (FTSTicker::GetCoreTicker). Game thread.
class FEngineCoreTicker final : public Orvix::IOrvixCoreTicker
{
public:
	~FEngineCoreTicker() override;

	Orvix::FOrvixTickerHandle AddTicker(std::string_view Name, float DelaySeconds, std::function<bool(float DeltaTime)> Tick) override;
	void RemoveTicker(Orvix::FOrvixTickerHandle Handle) override;

private:
	std::map<Orvix::FOrvixTickerHandle, FTSTicker::FDelegateHandle> Registrations;
	Orvix::FOrvixTickerHandle NextHandle = 1;
};

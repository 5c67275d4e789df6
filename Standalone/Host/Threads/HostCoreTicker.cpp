/*
 * Keeps tickers in a map ordered by handle, so Tick calls due tickers in the order they were
 * added. Each AddTicker takes the next handle, starting from 1.
 */
#include "Host/Threads/HostCoreTicker.h"

#include <vector>

namespace Orvix::Host
{
	FOrvixTickerHandle FHostCoreTicker::AddTicker(std::string_view Name, float DelaySeconds, std::function<bool(float DeltaTime)> Tick)
	{
		const FOrvixTickerHandle Handle = NextHandle++;
		Tickers.emplace(Handle, FEntry{std::string(Name), DelaySeconds, std::move(Tick)});
		return Handle;
	}

	void FHostCoreTicker::RemoveTicker(FOrvixTickerHandle Handle)
	{
		Tickers.erase(Handle);
	}

	void FHostCoreTicker::Tick(float DeltaTime)
	{
		// A tick may add or remove registrations: walk a snapshot of the handles.
		std::vector<FOrvixTickerHandle> Handles;
		Handles.reserve(Tickers.size());
		for (const auto& [Handle, Entry] : Tickers)
		{
			Handles.push_back(Handle);
		}
		for (const FOrvixTickerHandle Handle : Handles)
		{
			auto Found = Tickers.find(Handle);
			if (Found == Tickers.end())
			{
				continue;
			}
			FEntry& Entry = Found->second;
			// The countdown is never reset. With a delay of 0.5 and steps of 0.2, it reads 0.3,
			// 0.1 and -0.1, so the tick first runs on the third call and then on every call after.
			Entry.SecondsUntilDue -= DeltaTime;
			if (Entry.SecondsUntilDue > 0.0f)
			{
				continue;
			}
			// Copied: the tick may remove itself.
			const std::function<bool(float)> Function = Entry.Tick;
			if (!Function(DeltaTime))
			{
				Tickers.erase(Handle);
			}
		}
	}
}

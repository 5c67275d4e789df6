#include "Host/Engine/HostTicker.h"

#include <algorithm>

namespace Orvix::Host
{
	FHostTicker::FHandle FHostTicker::AddTicker(std::string Name, FCallback Callback)
	{
		const FHandle Handle = NextHandle++;
		Entries.push_back({Handle, std::move(Name), std::move(Callback)});
		return Handle;
	}

	void FHostTicker::RemoveTicker(FHandle Handle)
	{
		for (FEntry& Entry : Entries)
		{
			if (Entry.Handle == Handle)
			{
				Entry.bRemoved = true;
			}
		}
	}

	void FHostTicker::Tick(float DeltaSeconds)
	{
		// Callbacks may add or remove tickers: walk by index over this frame's entries only, and
		// take each callback out while it runs so a growing list cannot move it.
		const size_t Count = Entries.size();
		for (size_t Index = 0; Index < Count; ++Index)
		{
			if (Entries[Index].bRemoved)
			{
				continue;
			}
			FCallback Callback = std::move(Entries[Index].Callback);
			const bool bKeep = Callback(DeltaSeconds);
			Entries[Index].Callback = std::move(Callback);
			if (!bKeep)
			{
				Entries[Index].bRemoved = true;
			}
		}
		std::erase_if(Entries, [](const FEntry& Entry) { return Entry.bRemoved; });
	}

	size_t FHostTicker::GetCount() const
	{
		return static_cast<size_t>(std::count_if(Entries.begin(), Entries.end(), [](const FEntry& Entry) { return !Entry.bRemoved; }));
	}
}

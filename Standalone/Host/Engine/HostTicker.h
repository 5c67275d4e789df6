#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Orvix::Host
{
	// The core ticker: callbacks run once per frame on the game thread, in the order added, until
	// removed by their handle or until they return false.
	class FHostTicker
	{
	public:
		using FHandle = uint64_t; // 0 is never a handle
		using FCallback = std::function<bool(float DeltaSeconds)>;

		FHandle AddTicker(std::string Name, FCallback Callback);
		// Any time, also from inside a callback; an unknown or used handle is ignored.
		void RemoveTicker(FHandle Handle);
		void Tick(float DeltaSeconds);
		size_t GetCount() const;

	private:
		struct FEntry
		{
			FHandle Handle;
			std::string Name;
			FCallback Callback;
			bool bRemoved = false;
		};

		std::vector<FEntry> Entries;
		FHandle NextHandle = 1;
	};
}

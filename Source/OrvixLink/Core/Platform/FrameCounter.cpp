/*
 * Keeps the installed counter in an atomic pointer, null by default, so Get returns 0 until
 * Install gives it a counter and again after Install(nullptr).
 */
#include "Core/Platform/FrameCounter.h"

#include <atomic>

namespace Orvix
{
	namespace
	{
		std::atomic<const IOrvixFrameCounter*> InstalledCounter{nullptr};
	}

	uint64_t FFrameCounter::Get()
	{
		const IOrvixFrameCounter* Counter = InstalledCounter.load(std::memory_order_acquire);
		return Counter ? Counter->Frame() : 0;
	}

	void FFrameCounter::Install(const IOrvixFrameCounter* Counter)
	{
		InstalledCounter.store(Counter, std::memory_order_release);
	}
}

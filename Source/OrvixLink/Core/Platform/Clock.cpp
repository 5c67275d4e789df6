/*
 * Keeps the process clock in an atomic pointer that starts at a steady_clock reader. Install
 * stores with release order and Seconds loads with acquire order, so a clock installed on one
 * thread is visible to readers on others.
 */
#include "Core/Platform/Clock.h"

#include <atomic>
#include <chrono>

namespace Orvix
{
	namespace
	{
		class FSteadyClock final : public IOrvixClock
		{
		public:
			double Seconds() const override
			{
				const auto Now = std::chrono::steady_clock::now().time_since_epoch();
				return std::chrono::duration<double>(Now).count();
			}
		};

		const FSteadyClock SteadyClock;
		std::atomic<const IOrvixClock*> InstalledClock{&SteadyClock};
	}

	double FClock::Seconds()
	{
		return InstalledClock.load(std::memory_order_acquire)->Seconds();
	}

	void FClock::Install(const IOrvixClock* Clock)
	{
		InstalledClock.store(Clock ? Clock : &SteadyClock, std::memory_order_release);
	}
}

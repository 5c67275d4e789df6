/*
 * Installs a SIGINT handler that only sets a process-wide lock-free flag, which each construction
 * clears; the destructor puts back the handler that was there before.
 */
#include "Cli/StopSignal.h"

#include <atomic>
#include <csignal>

namespace Orvix::Cli
{
	namespace
	{
		std::atomic<bool> bStopRequested{false};
		static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may only touch a lock-free atomic");

		using FHandler = void (*)(int);
		FHandler PreviousHandler = SIG_DFL;

		void OnInterrupt(int)
		{
			bStopRequested.store(true);
		}
	}

	FStopSignal::FStopSignal()
	{
		bStopRequested.store(false);
		PreviousHandler = std::signal(SIGINT, OnInterrupt);
	}

	FStopSignal::~FStopSignal()
	{
		// std::signal returns SIG_ERR when installing failed, and default handling is restored in
		// that case.
		std::signal(SIGINT, PreviousHandler == SIG_ERR ? SIG_DFL : PreviousHandler);
	}

	bool FStopSignal::IsStopRequested()
	{
		return bStopRequested.load();
	}
}

/*
 * Keeps one process-wide flag set by a SIGINT or SIGTERM handler. The guard installs the handler
 * in its constructor and restores the previous handlers in its destructor, and a running session
 * polls IsInterrupted.
 */
#include "Cli/Interrupt.h"

#include <atomic>
#include <csignal>

namespace Orvix::Cli
{
	namespace
	{
		// A signal handler may only touch a lock-free atomic.
		std::atomic<bool> bInterrupted{false};
		static_assert(std::atomic<bool>::is_always_lock_free);

		extern "C" void OnInterrupt(int)
		{
			bInterrupted.store(true);
		}

		using FHandler = void (*)(int);
		FHandler PreviousInterrupt = SIG_DFL;
		FHandler PreviousTerminate = SIG_DFL;
	}

	FInterruptGuard::FInterruptGuard()
	{
		// Cleared on construction so an earlier guard's interrupt does not end the next session.
		bInterrupted.store(false);
		PreviousInterrupt = std::signal(SIGINT, OnInterrupt);
		PreviousTerminate = std::signal(SIGTERM, OnInterrupt);
	}

	FInterruptGuard::~FInterruptGuard()
	{
		// std::signal returned SIG_ERR when installing failed, so the default handler is restored
		// instead.
		std::signal(SIGINT, PreviousInterrupt == SIG_ERR ? SIG_DFL : PreviousInterrupt);
		std::signal(SIGTERM, PreviousTerminate == SIG_ERR ? SIG_DFL : PreviousTerminate);
	}

	bool FInterruptGuard::IsInterrupted()
	{
		return bInterrupted.load();
	}
}

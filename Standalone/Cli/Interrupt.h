#pragma once

namespace Orvix::Cli
{
	// Ctrl-C (SIGINT, and SIGTERM) asks a running session to end cleanly instead of killing it.
	// The handlers are installed for the guard's lifetime; the previous ones come back after it.
	class FInterruptGuard
	{
	public:
		FInterruptGuard();
		~FInterruptGuard();
		FInterruptGuard(const FInterruptGuard&) = delete;
		FInterruptGuard& operator=(const FInterruptGuard&) = delete;

		static bool IsInterrupted();
	};
}

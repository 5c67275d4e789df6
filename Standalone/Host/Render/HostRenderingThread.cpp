/*
 * Runs commands on one worker thread in the order Enqueue queued them, and counts queued and
 * completed commands under one mutex. Wake tells the worker about new work or shutdown. Progress
 * tells waiters that a command finished, and Flush, FlushCompletely and WaitUntilQueuedAtMost
 * compare the completed count against their targets.
 */
#include "Host/Render/HostRenderingThread.h"

#include "Core/Platform/Log.h"
#include "Core/Platform/StringFormat.h"

#include <chrono>
#include <utility>

namespace Orvix::Host
{
	namespace
	{
		std::chrono::steady_clock::duration ToDuration(double Seconds)
		{
			return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(Seconds));
		}
	}

	// Thread is declared last, so the queue, counters and condition variables exist before the
	// worker starts.
	FHostRenderingThread::FHostRenderingThread() : Thread([this] { Run(); })
	{
	}

	FHostRenderingThread::~FHostRenderingThread()
	{
		Shutdown();
	}

	void FHostRenderingThread::Shutdown()
	{
		{
			std::lock_guard<std::mutex> Guard(Lock);
			bStopping = true;
		}
		Wake.notify_all();
		if (Thread.joinable())
		{
			Thread.join();
		}
	}

	void FHostRenderingThread::Enqueue(std::function<void()> Command)
	{
		{
			std::lock_guard<std::mutex> Guard(Lock);
			if (bStopping)
			{
				return;
			}
			Queue.push_back(std::move(Command));
			++Enqueued;
		}
		Wake.notify_one();
	}

	bool FHostRenderingThread::Flush(double TimeoutSeconds)
	{
		// On the worker itself, waiting for its own queue would never end, so the call returns at
		// once.
		if (IsInRenderingThread())
		{
			return true;
		}
		std::unique_lock<std::mutex> Guard(Lock);
		// Only commands queued before the call are waited for; commands queued later do not extend
		// the wait.
		const uint64_t Target = Enqueued;
		return Progress.wait_for(Guard, ToDuration(TimeoutSeconds), [this, Target] { return Completed >= Target; });
	}

	void FHostRenderingThread::FlushCompletely()
	{
		if (IsInRenderingThread())
		{
			return;
		}
		std::unique_lock<std::mutex> Guard(Lock);
		const uint64_t Target = Enqueued;
		double Waited = 0.0;
		while (!Progress.wait_for(Guard, ToDuration(PatienceSeconds), [this, Target] { return Completed >= Target; }))
		{
			Waited += PatienceSeconds;
			// Logged without the lock: a sink may take its own.
			Guard.unlock();
			OrvixLog(LogOrvixLink, ELogVerbosity::Warning,
				Printf("The headless rendering thread has not finished its commands after %.1f s: still waiting", Waited));
			Guard.lock();
		}
	}

	bool FHostRenderingThread::WaitUntilQueuedAtMost(size_t MaxQueued, double TimeoutSeconds)
	{
		std::unique_lock<std::mutex> Guard(Lock);
		// The command that is running counts as queued, since Completed rises only after it
		// returns.
		return Progress.wait_for(Guard, ToDuration(TimeoutSeconds), [this, MaxQueued] { return Enqueued - Completed <= MaxQueued; });
	}

	void FHostRenderingThread::Run()
	{
		for (;;)
		{
			std::function<void()> Command;
			{
				std::unique_lock<std::mutex> Guard(Lock);
				Wake.wait(Guard, [this] { return bStopping || !Queue.empty(); });
				// The queue is empty here only when stopping, so queued commands still run before
				// the thread ends.
				if (Queue.empty())
				{
					return;
				}
				Command = std::move(Queue.front());
				Queue.pop_front();
			}
			// Runs without the lock, so a command may enqueue more commands or query the thread.
			Command();
			{
				std::lock_guard<std::mutex> Guard(Lock);
				++Completed;
			}
			Progress.notify_all();
		}
	}
}

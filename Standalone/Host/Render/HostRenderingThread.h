#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Orvix::Host
{
	// The headless rendering thread: runs queued commands in order. Shutdown (and the destructor)
	// runs what is queued, then joins.
	class FHostRenderingThread
	{
	public:
		FHostRenderingThread();
		~FHostRenderingThread();
		FHostRenderingThread(const FHostRenderingThread&) = delete;
		FHostRenderingThread& operator=(const FHostRenderingThread&) = delete;

		// After Shutdown a command is dropped: nothing runs it any more.
		void Enqueue(std::function<void()> Command);

		// Waits until everything queued before the call has run, at most TimeoutSeconds; false
		// when the time ran out.
		bool Flush(double TimeoutSeconds = 10.0);

		// Waits until everything queued before the call has run, however long that takes, as the
		// engine's flush does: whoever frees what the commands use must not go on before. Warns
		// every PatienceSeconds while it waits.
		void FlushCompletely();

		// Runs what is queued, then ends the thread. Safe twice; game thread.
		void Shutdown();

		// How long a complete flush waits between its warnings (10 s unless a test says otherwise).
		void SetPatienceSeconds(double Seconds) { PatienceSeconds = Seconds; }

		// Waits until at most MaxQueued commands are waiting, at most TimeoutSeconds: keeps the
		// game thread from running ahead of the rendering thread.
		bool WaitUntilQueuedAtMost(size_t MaxQueued, double TimeoutSeconds = 10.0);

		bool IsInRenderingThread() const { return std::this_thread::get_id() == Thread.get_id(); }

	private:
		void Run();

		std::mutex Lock;
		std::condition_variable Wake;
		std::condition_variable Progress;
		std::deque<std::function<void()>> Queue;
		uint64_t Enqueued = 0;
		uint64_t Completed = 0;
		bool bStopping = false;
		double PatienceSeconds = 10.0;
		std::thread Thread;
	};
}

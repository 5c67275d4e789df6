#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Orvix::Host
{
	// The headless rendering thread: runs queued commands in order. The destructor runs what is
	// queued, then joins.
	class FHostRenderingThread
	{
	public:
		FHostRenderingThread();
		~FHostRenderingThread();
		FHostRenderingThread(const FHostRenderingThread&) = delete;
		FHostRenderingThread& operator=(const FHostRenderingThread&) = delete;

		void Enqueue(std::function<void()> Command);

		// Waits until everything queued before the call has run, at most TimeoutSeconds; false
		// when the time ran out.
		bool Flush(double TimeoutSeconds = 10.0);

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
		std::thread Thread;
	};
}

/*
 * Workers wait on Wake for queued tasks, take them in queue order and run each one outside the
 * lock. A stopping worker returns only once the queue is empty, so the destructor's joins wait for
 * all queued work.
 */
#include "Host/Threads/HostThreadPool.h"

#include <utility>

namespace Orvix::Host
{
	FHostThreadPool::FHostThreadPool(int32_t WorkerCount)
	{
		for (int32_t Index = 0; Index < WorkerCount; ++Index)
		{
			Workers.emplace_back([this] { RunWorker(); });
		}
	}

	FHostThreadPool::~FHostThreadPool()
	{
		{
			std::lock_guard<std::mutex> Guard(Lock);
			bStopping = true;
		}
		Wake.notify_all();
		for (std::thread& Worker : Workers)
		{
			Worker.join();
		}
	}

	void FHostThreadPool::Async(std::function<void()> Task)
	{
		{
			std::lock_guard<std::mutex> Guard(Lock);
			Queue.push_back(std::move(Task));
		}
		Wake.notify_one();
	}

	void FHostThreadPool::RunWorker()
	{
		for (;;)
		{
			std::function<void()> Task;
			{
				std::unique_lock<std::mutex> Guard(Lock);
				Wake.wait(Guard, [this] { return bStopping || !Queue.empty(); });
				if (Queue.empty())
				{
					return;
				}
				Task = std::move(Queue.front());
				Queue.pop_front();
			}
			Task();
		}
	}
}

#pragma once

#include "Core/Capture/ThreadPool.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Orvix::Host
{
	// A small pool of worker threads. The destructor runs what is queued, then joins.
	class FHostThreadPool final : public IOrvixThreadPool
	{
	public:
		explicit FHostThreadPool(int32_t WorkerCount = 2);
		~FHostThreadPool() override;

		void Async(std::function<void()> Task) override;

	private:
		void RunWorker();

		std::mutex Lock;
		std::condition_variable Wake;
		std::deque<std::function<void()>> Queue;
		bool bStopping = false;
		std::vector<std::thread> Workers;
	};
}

#pragma once

#include <functional>

namespace Orvix
{
	// Async(EAsyncExecution::ThreadPool, ...): runs the task on a pool worker; no completion
	// callback. The task's captures are moved in and released with it.
	class IOrvixThreadPool
	{
	public:
		IOrvixThreadPool() = default;
		virtual ~IOrvixThreadPool() = default;
		IOrvixThreadPool(const IOrvixThreadPool&) = delete;
		IOrvixThreadPool& operator=(const IOrvixThreadPool&) = delete;

		virtual void Async(std::function<void()> Task) = 0;
	};
}

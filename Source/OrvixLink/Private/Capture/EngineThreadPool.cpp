#include "Capture/EngineThreadPool.h"

#include "Async/Async.h"

void FEngineThreadPool::Async(std::function<void()> Task)
{
	// No completion callback: the future is dropped, the task's captures go with it.
	::Async(EAsyncExecution::ThreadPool, [Task = std::move(Task)]() { Task(); });
}

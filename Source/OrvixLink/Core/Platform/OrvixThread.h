#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Orvix
{
	// A joinable thread that reports a refused start as text instead of throwing: a process out
	// of memory or at its thread limit must keep running (the engine builds without exceptions).
	class FOrvixThread
	{
	public:
		FOrvixThread();
		// Joins a thread still running.
		~FOrvixThread();
		FOrvixThread(const FOrvixThread&) = delete;
		FOrvixThread& operator=(const FOrvixThread&) = delete;

		// Runs Body on a new thread. False with the system's reason when it cannot; at most one
		// thread at a time (Join first).
		bool Start(std::function<void()> Body, std::string& OutError);

		bool IsStarted() const;

		// Waits for Body to return; nothing when no thread was started.
		void Join();

	private:
		struct FHandle;
		std::unique_ptr<FHandle> Handle;
	};

	// How an owner starts its thread; tests put one in that refuses.
	using FThreadStart = std::function<bool(FOrvixThread& Thread, std::function<void()> Body, std::string& OutError)>;

	// The system's start: FOrvixThread::Start.
	inline bool StartSystemThread(FOrvixThread& Thread, std::function<void()> Body, std::string& OutError)
	{
		return Thread.Start(std::move(Body), OutError);
	}
}

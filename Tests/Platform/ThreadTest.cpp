/*
 * Makes three checks. Four threads each add 20000 under a mutex and atomically, for 80000 in both
 * counters. A predicate wait_for returns false on timeout and true once another thread sets the
 * flag and notifies. Finally, 2000 log lines from four threads must reach FCapturingLogSink whole
 * and once each.
 */
#include "Core/Platform/CapturingLogSink.h"
#include "Core/Platform/Log.h"
#include "Core/Platform/StringFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Orvix
{
	// The Windows build runs GCC's posix-threads runtime; these prove its threads, locks and
	// timed waits work there as on Linux.
	TEST(FThreadTest, MutexKeepsEveryIncrementFromManyThreads)
	{
		constexpr int ThreadCount = 4;
		constexpr int Increments = 20000;
		std::mutex Lock;
		int Counter = 0;
		std::atomic<int> AtomicCounter{0};

		std::vector<std::thread> Threads;
		for (int Index = 0; Index < ThreadCount; ++Index)
		{
			Threads.emplace_back([&] {
				for (int Step = 0; Step < Increments; ++Step)
				{
					std::lock_guard<std::mutex> Guard(Lock);
					++Counter;
					// Relaxed order is enough, because the total is read only after every thread
					// is joined.
					AtomicCounter.fetch_add(1, std::memory_order_relaxed);
				}
			});
		}
		for (std::thread& Thread : Threads)
		{
			Thread.join();
		}
		EXPECT_EQ(Counter, ThreadCount * Increments);
		EXPECT_EQ(AtomicCounter.load(), ThreadCount * Increments);
	}

	TEST(FThreadTest, BoundedWaitWakesOnNotifyAndTimesOutWithout)
	{
		std::mutex Lock;
		std::condition_variable Changed;
		bool bReady = false;

		{
			std::unique_lock<std::mutex> Guard(Lock);
			// Nothing sets bReady here, so the wait ends after 10 ms with the predicate still
			// false.
			EXPECT_FALSE(Changed.wait_for(Guard, std::chrono::milliseconds(10), [&] { return bReady; }));
		}

		std::thread Notifier([&] {
			std::lock_guard<std::mutex> Guard(Lock);
			bReady = true;
			Changed.notify_one();
		});
		{
			std::unique_lock<std::mutex> Guard(Lock);
			// If the notifier ran first, the predicate is already true and the wait returns
			// without blocking, so the notification cannot be lost.
			EXPECT_TRUE(Changed.wait_for(Guard, std::chrono::seconds(30), [&] { return bReady; }));
		}
		Notifier.join();
	}

	TEST(FThreadTest, LogLinesFromManyThreadsAreKeptWhole)
	{
		constexpr int ThreadCount = 4;
		constexpr int LinesEach = 500;
		const FCapturingLogSink Sink;

		std::vector<std::thread> Threads;
		for (int Index = 0; Index < ThreadCount; ++Index)
		{
			Threads.emplace_back([Index] {
				for (int Line = 0; Line < LinesEach; ++Line)
				{
					OrvixLog(LogOrvixTalent, ELogVerbosity::Warning, Printf("thread %d line %d", Index, Line));
				}
			});
		}
		for (std::thread& Thread : Threads)
		{
			Thread.join();
		}

		std::vector<std::string> Lines = Sink.GetLines();
		ASSERT_EQ(Lines.size(), static_cast<size_t>(ThreadCount * LinesEach));
		std::vector<std::string> Expected;
		for (int Index = 0; Index < ThreadCount; ++Index)
		{
			for (int Line = 0; Line < LinesEach; ++Line)
			{
				Expected.push_back(Printf("LogOrvixTalent: Warning: thread %d line %d", Index, Line));
			}
		}
		// The threads interleave in any order, so both lists are sorted; equality then shows that
		// no line was split, merged, lost or doubled.
		std::sort(Lines.begin(), Lines.end());
		std::sort(Expected.begin(), Expected.end());
		EXPECT_EQ(Lines, Expected);
	}
}

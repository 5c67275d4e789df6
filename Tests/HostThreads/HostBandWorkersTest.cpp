/*
 * Checks that FHostBandWorkers::Run calls its callback exactly once for each band index from 0 to
 * Count minus 1, on the same workers job after job, and that the bands run at the same time rather
 * than one after another.
 */
#include "Host/Threads/HostBandWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace Orvix::Host
{
	namespace
	{
		TEST(FHostBandWorkersTest, RunsEveryBandOnceJobAfterJob)
		{
			FHostBandWorkers Workers(3);
			// The counts are zero, fewer than, equal to and more than the three workers plus the
			// caller, and they repeat out of order, so one pool must serve any count.
			for (const int32_t Count : {0, 1, 3, 4, 17, 4, 1})
			{
				SCOPED_TRACE(Count);
				std::vector<std::atomic<int32_t>> Runs(static_cast<size_t>(Count));
				Workers.Run(Count, [&Runs](int32_t Band) { Runs[static_cast<size_t>(Band)].fetch_add(1); });
				for (const std::atomic<int32_t>& Run : Runs)
				{
					EXPECT_EQ(Run.load(), 1);
				}
			}
		}

		// Each band waits until every band has started: run one after another, the first would
		// wait in vain.
		TEST(FHostBandWorkersTest, RunsTheBandsAtOnceOnTheWorkersAndTheCaller)
		{
			FHostBandWorkers Workers(3);
			constexpr int32_t Count = 4;
			std::mutex Lock;
			std::condition_variable AllStarted;
			int32_t Started = 0;
			std::atomic<int32_t> SawEveryone{0};
			Workers.Run(Count, [&](int32_t) {
				std::unique_lock<std::mutex> Guard(Lock);
				++Started;
				AllStarted.notify_all();
				if (AllStarted.wait_for(Guard, std::chrono::seconds(30), [&Started] { return Started == Count; }))
				{
					SawEveryone.fetch_add(1);
				}
			});
			EXPECT_EQ(SawEveryone.load(), Count);
		}
	}
}

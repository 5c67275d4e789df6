/*
 * Checks that FClock::Seconds reads a steady clock unless an FManualClock is alive, in which case
 * every thread gets that clock's value. Checks that FFrameCounter::Get reads an
 * FManualFrameCounter the same way, or returns 0 without one. Each manual object acts only within
 * its own scope.
 */
#include "Core/Platform/Clock.h"

#include "Core/Platform/FrameCounter.h"
#include "Core/Platform/ManualTime.h"

#include <gtest/gtest.h>

#include <thread>

namespace Orvix
{
	TEST(FClockTest, SteadyClockNeverGoesBack)
	{
		double Previous = FClock::Seconds();
		for (int Read = 0; Read < 1000; ++Read)
		{
			const double Now = FClock::Seconds();
			ASSERT_GE(Now, Previous);
			Previous = Now;
		}
	}

	TEST(FClockTest, ManualClockMovesOnlyWhenToldAndUninstallsItself)
	{
		{
			// A negative start shows that the manual value is used exactly as given.
			FManualClock Clock(-5000.0);
			EXPECT_EQ(FClock::Seconds(), -5000.0);
			EXPECT_EQ(FClock::Seconds(), -5000.0);
			Clock.Advance(0.5);
			// -5000 + 0.5 = -4999.5.
			EXPECT_EQ(FClock::Seconds(), -4999.5);
			Clock.Set(12.25);
			EXPECT_EQ(FClock::Seconds(), 12.25);
		}
		// The steady clock again: counted from some point in the past, never negative.
		EXPECT_GE(FClock::Seconds(), 0.0);
	}

	TEST(FClockTest, ManualClockIsSeenFromAnotherThread)
	{
		FManualClock Clock(1000.0);
		Clock.Advance(2.0);
		double SeenThere = 0.0;
		// This thread never touched the clock, yet it must see 1000 + 2.
		std::thread Reader([&SeenThere] { SeenThere = FClock::Seconds(); });
		Reader.join();
		EXPECT_EQ(SeenThere, 1002.0);
	}

	TEST(FFrameCounterTest, ZeroWithoutACounter)
	{
		EXPECT_EQ(FFrameCounter::Get(), 0u);
	}

	TEST(FFrameCounterTest, ManualCounterAdvancesAndUninstallsItself)
	{
		{
			FManualFrameCounter Counter(41);
			EXPECT_EQ(FFrameCounter::Get(), 41u);
			Counter.Advance();
			EXPECT_EQ(FFrameCounter::Get(), 42u);
			EXPECT_EQ(FFrameCounter::Get(), 42u);
		}
		EXPECT_EQ(FFrameCounter::Get(), 0u);
	}
}

#include "Host/Engine/FramePacer.h"

#include "Core/Platform/Clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace Orvix::Host
{
	FFramePacer::FFramePacer(double InFramesPerSecond) : Interval(1.0 / (std::max)(InFramesPerSecond, 1.0))
	{
		LastFrameTime = FClock::Seconds();
		NextFrameTime = LastFrameTime;
	}

	float FFramePacer::WaitForNextFrame()
	{
		const double Now = FClock::Seconds();
		const double Wait = (std::min)(NextFrameTime - Now, Interval);
		if (Wait > 0.0)
		{
			std::this_thread::sleep_for(std::chrono::duration<double>(Wait));
		}
		const double FrameTime = FClock::Seconds();
		// More than a frame late: start a new schedule from now instead of running frames back to back.
		NextFrameTime = FrameTime - NextFrameTime > Interval ? FrameTime + Interval : NextFrameTime + Interval;
		const double Delta = FrameTime - LastFrameTime;
		LastFrameTime = FrameTime;
		return static_cast<float>(Delta);
	}
}

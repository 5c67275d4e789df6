/*
 * Shares one job at a time between the worker threads and Run's caller. Run publishes the band
 * count under Lock, wakes the workers, and then claims bands through RunBands alongside them. A
 * band is claimed by incrementing NextBand under the lock and runs with the lock released.
 * Whichever thread finishes the last band signals Done, which Run waits on.
 */
#include "Host/Threads/HostBandWorkers.h"

#include "Core/Platform/Log.h"
#include "Core/Platform/StringFormat.h"

#include <chrono>

namespace Orvix::Host
{
	namespace
	{
		// Idle workers look at the stop request this often; a caller waiting for bands that other
		// workers run warns this often (they run, so they end: it cannot leave them).
		constexpr std::chrono::seconds IdleNap{1};
		constexpr std::chrono::seconds PatienceSeconds{10};
	}

	FHostBandWorkers::FHostBandWorkers(int32_t WorkerCount)
	{
		for (int32_t Index = 0; Index < WorkerCount; ++Index)
		{
			Workers.emplace_back([this] { Work(); });
		}
	}

	FHostBandWorkers::~FHostBandWorkers()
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

	void FHostBandWorkers::Run(int32_t Count, const std::function<void(int32_t)>& Band)
	{
		std::unique_lock<std::mutex> Guard(Lock);
		Job = &Band;
		JobBands = Count;
		NextBand = 0;
		FinishedBands = 0;
		Guard.unlock();
		Wake.notify_all();
		Guard.lock();
		// With a Count of 0, no band is claimed and FinishedBands already equals JobBands, so Run
		// returns at once.
		RunBands(Guard);
		int64_t Waited = 0;
		while (!Done.wait_for(Guard, PatienceSeconds, [this] { return FinishedBands == JobBands; }))
		{
			Waited += PatienceSeconds.count();
			Guard.unlock();
			OrvixLog(LogOrvixLink, ELogVerbosity::Warning,
				Printf(
					"The headless renderer's band workers have not finished after %lld s: still waiting", static_cast<long long>(Waited)));
			Guard.lock();
		}
		// It is cleared only after every band has finished, so no thread is still inside the
		// function.
		Job = nullptr;
	}

	void FHostBandWorkers::RunBands(std::unique_lock<std::mutex>& Guard)
	{
		while (Job != nullptr && NextBand < JobBands)
		{
			const int32_t Band = NextBand++;
			const std::function<void(int32_t)>& Function = *Job;
			Guard.unlock();
			Function(Band);
			Guard.lock();
			if (++FinishedBands == JobBands)
			{
				Done.notify_all();
			}
		}
	}

	void FHostBandWorkers::Work()
	{
		std::unique_lock<std::mutex> Guard(Lock);
		while (!bStopping)
		{
			// The timed wait lets an idle worker recheck bStopping every second even without a
			// notification.
			Wake.wait_for(Guard, IdleNap, [this] { return bStopping || (Job != nullptr && NextBand < JobBands); });
			RunBands(Guard);
		}
	}
}

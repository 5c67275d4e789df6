#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Orvix::Host
{
	// Threads that run the bands of one job at once, with the caller taking bands too: a frame
	// drawn in bands starts no thread of its own. The destructor stops the workers and joins them.
	class FHostBandWorkers
	{
	public:
		explicit FHostBandWorkers(int32_t WorkerCount);
		~FHostBandWorkers();
		FHostBandWorkers(const FHostBandWorkers&) = delete;
		FHostBandWorkers& operator=(const FHostBandWorkers&) = delete;

		int32_t GetWorkerCount() const { return static_cast<int32_t>(Workers.size()); }

		// Runs Band(0) to Band(Count - 1), each once, and returns when all have run. One caller at a
		// time.
		void Run(int32_t Count, const std::function<void(int32_t)>& Band);

	private:
		void Work();
		// With Lock held: claims and runs the job's bands until none is left.
		void RunBands(std::unique_lock<std::mutex>& Guard);

		std::mutex Lock;
		std::condition_variable Wake;
		std::condition_variable Done;
		const std::function<void(int32_t)>* Job = nullptr;
		int32_t JobBands = 0;
		int32_t NextBand = 0;
		int32_t FinishedBands = 0;
		bool bStopping = false;
		std::vector<std::thread> Workers;
	};
}

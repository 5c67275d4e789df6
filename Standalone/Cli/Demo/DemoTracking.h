#pragma once

#include <atomic>
#include <mutex>
#include <cstdint>
#include <string>
#include <thread>

namespace Orvix::Cli
{
	// The demo's simulated Orvix: native datagrams to a loopback port, 60 a second, of camera 1
	// orbiting the stage origin and of talents 1 and 2 standing on the floor near it, each turned
	// to face the camera as Orvix's keyer does. Runs on its own thread from construction to
	// destruction.
	class FDemoTracking
	{
	public:
		explicit FDemoTracking(int32_t InPort);
		~FDemoTracking();
		FDemoTracking(const FDemoTracking&) = delete;
		FDemoTracking& operator=(const FDemoTracking&) = delete;

		// Why the simulator could not send; empty while it works.
		std::string GetError() const;

		static constexpr double OrbitRadiusMetres = 4.0;
		static constexpr double OrbitHeightMetres = 1.5;
		static constexpr double OrbitSecondsPerTurn = 20.0;
		static constexpr double TalentWidthMetres = 0.9;
		static constexpr double TalentHeightMetres = 1.8;

	private:
		void Run();

		const int32_t Port;
		std::atomic<bool> bStop{false};
		mutable std::mutex ErrorLock;
		std::string Error;
		std::thread Thread;
	};
}

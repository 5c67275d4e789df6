#pragma once

#include "Core/Platform/Clock.h"
#include "Core/Platform/FrameCounter.h"

#include <atomic>
#include <cstdint>

namespace Orvix
{
	// A clock that moves only when told: every time rule is tested exactly, without sleeping.
	// Installs itself for its lifetime.
	class FManualClock final : public IOrvixClock
	{
	public:
		explicit FManualClock(double StartSeconds = 1000.0) : Now(StartSeconds) { FClock::Install(this); }
		~FManualClock() override { FClock::Install(nullptr); }
		FManualClock(const FManualClock&) = delete;
		FManualClock& operator=(const FManualClock&) = delete;

		double Seconds() const override { return Now.load(); }
		void Set(double Seconds) { Now.store(Seconds); }
		void Advance(double DeltaSeconds) { Now.store(Now.load() + DeltaSeconds); }

	private:
		std::atomic<double> Now;
	};

	// A frame counter that a host or a test advances; installs itself for its lifetime.
	class FManualFrameCounter final : public IOrvixFrameCounter
	{
	public:
		explicit FManualFrameCounter(uint64_t StartFrame = 1) : Current(StartFrame) { FFrameCounter::Install(this); }
		~FManualFrameCounter() override { FFrameCounter::Install(nullptr); }
		FManualFrameCounter(const FManualFrameCounter&) = delete;
		FManualFrameCounter& operator=(const FManualFrameCounter&) = delete;

		uint64_t Frame() const override { return Current.load(); }
		void Advance() { Current.fetch_add(1); }

	private:
		std::atomic<uint64_t> Current;
	};
}

#pragma once

namespace Orvix
{
	// A monotonic clock in seconds, the same value on every thread. The Unreal module installs
	// FPlatformTime::Seconds, the headless host a steady clock, tests a manual clock.
	class IOrvixClock
	{
	public:
		virtual ~IOrvixClock() = default;
		virtual double Seconds() const = 0;
	};

	class FClock
	{
	public:
		// Seconds of the installed clock (a steady clock when none is installed). Any thread.
		static double Seconds();

		// The clock must outlive its installation; nullptr restores the steady clock.
		static void Install(const IOrvixClock* Clock);
	};
}

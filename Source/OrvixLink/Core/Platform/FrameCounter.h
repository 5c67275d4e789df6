#pragma once

#include <cstdint>

namespace Orvix
{
	// The engine's frame counter: changes once per engine frame, on the game thread.
	class IOrvixFrameCounter
	{
	public:
		virtual ~IOrvixFrameCounter() = default;
		virtual uint64_t Frame() const = 0;
	};

	class FFrameCounter
	{
	public:
		// The installed counter's frame (0 when none is installed).
		static uint64_t Get();

		// The counter must outlive its installation; nullptr uninstalls it.
		static void Install(const IOrvixFrameCounter* Counter);
	};
}

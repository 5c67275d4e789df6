#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Orvix
{
	// The render cluster's own channel (nDisplay's sync, or the headless host's loopback stand-in):
	// the primary hands every node one record per frame before the frame ticks. Game thread.
	class IOrvixClusterChannel
	{
	public:
		IOrvixClusterChannel() = default;
		virtual ~IOrvixClusterChannel() = default;
		IOrvixClusterChannel(const IOrvixClusterChannel&) = delete;
		IOrvixClusterChannel& operator=(const IOrvixClusterChannel&) = delete;

		// Primary: this frame's record to every node; returns once each has it, or its bound passed.
		virtual void ShareFrame_GameThread(std::span<const uint8_t> Record) = 0;

		// Secondary: the primary's record for this frame; false when none came within the bound.
		virtual bool ReceiveFrame_GameThread(std::vector<uint8_t>& OutRecord) = 0;
	};
}

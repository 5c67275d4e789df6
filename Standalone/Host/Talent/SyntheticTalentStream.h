#pragma once

#include "Host/Talent/SyntheticTalent.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace Orvix::Host
{
	// Draws a synthetic talent's frames 0, 1, 2, ... on a thread of its own, one frame ahead of
	// whoever takes them, so drawing and sending overlap. Three buffers circulate: the one being
	// drawn, the one waiting, the taker's. The destructor stops the drawing thread and joins it
	// (at most one frame's drawing away).
	class FSyntheticTalentStream
	{
	public:
		// Talent outlives the stream.
		explicit FSyntheticTalentStream(const FSyntheticTalent& InTalent);
		~FSyntheticTalentStream();
		FSyntheticTalentStream(const FSyntheticTalentStream&) = delete;
		FSyntheticTalentStream& operator=(const FSyntheticTalentStream&) = delete;

		// Waits at most Timeout for the next frame and swaps it into InOutPixels, whose previous
		// bytes are drawn into later; false when none came in time.
		bool Take(std::vector<uint8_t>& InOutPixels, uint32_t& OutFrameNumber, std::chrono::milliseconds Timeout);

	private:
		void Draw();

		const FSyntheticTalent& Talent;
		std::mutex Lock;
		std::condition_variable FrameReady;
		std::condition_variable SlotFree;
		std::vector<uint8_t> Waiting;
		uint32_t WaitingNumber = 0;
		bool bWaiting = false;
		bool bStopping = false;
		std::thread Drawer;
	};
}

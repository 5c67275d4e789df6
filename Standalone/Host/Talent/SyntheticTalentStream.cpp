/*
 * Renders the talent's frames in order on one thread and passes each one to Take through a single
 * waiting slot guarded by Lock. The drawer renders outside the lock and then waits for the slot to
 * empty, while Take waits for the slot to fill. Buffers change hands by swapping, so pixels are
 * never copied.
 */
#include "Host/Talent/SyntheticTalentStream.h"

#include <utility>

namespace Orvix::Host
{
	namespace
	{
		// How long the drawing thread sleeps at a time while its frame waits to be taken; it
		// looks at the stop request between naps.
		constexpr std::chrono::milliseconds DrawerNap{100};
	}

	FSyntheticTalentStream::FSyntheticTalentStream(const FSyntheticTalent& InTalent) : Talent(InTalent), Drawer([this] { Draw(); })
	{
	}

	FSyntheticTalentStream::~FSyntheticTalentStream()
	{
		{
			std::lock_guard<std::mutex> Guard(Lock);
			bStopping = true;
		}
		SlotFree.notify_all();
		Drawer.join();
	}

	bool FSyntheticTalentStream::Take(std::vector<uint8_t>& InOutPixels, uint32_t& OutFrameNumber, std::chrono::milliseconds Timeout)
	{
		{
			std::unique_lock<std::mutex> Guard(Lock);
			if (!FrameReady.wait_for(Guard, Timeout, [this] { return bWaiting; }))
			{
				return false;
			}
			std::swap(InOutPixels, Waiting);
			OutFrameNumber = WaitingNumber;
			bWaiting = false;
		}
		SlotFree.notify_one();
		return true;
	}

	void FSyntheticTalentStream::Draw()
	{
		std::vector<uint8_t> Pixels;
		for (uint32_t Number = 0;; ++Number)
		{
			// The frame is drawn before the lock is taken, so it renders while the previous frame
			// still waits.
			Talent.Render(Number, Pixels);
			{
				std::unique_lock<std::mutex> Guard(Lock);
				while (!bStopping && bWaiting)
				{
					SlotFree.wait_for(Guard, DrawerNap);
				}
				if (bStopping)
				{
					return;
				}
				// Pixels receives the buffer that a taker last handed back, and the next frame is
				// drawn into it.
				std::swap(Pixels, Waiting);
				WaitingNumber = Number;
				bWaiting = true;
			}
			FrameReady.notify_one();
		}
	}
}

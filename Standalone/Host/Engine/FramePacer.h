#pragma once

namespace Orvix::Host
{
	// Keeps a steady frame rate on the host's clock: each wait ends at the next frame's deadline,
	// and a late frame moves the schedule on rather than racing to catch up.
	class FFramePacer
	{
	public:
		explicit FFramePacer(double InFramesPerSecond);

		// Sleeps until the next frame is due (at most one frame interval); returns the seconds
		// since the previous frame.
		float WaitForNextFrame();

		double GetFrameInterval() const { return Interval; }

	private:
		double Interval;
		double NextFrameTime;
		double LastFrameTime;
	};
}

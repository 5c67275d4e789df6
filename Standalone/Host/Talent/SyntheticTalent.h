#pragma once

#include <cstdint>
#include <vector>

namespace Orvix::Host
{
	// A stand-in for one of the host's keyed people: a figure (head and body) with a soft alpha
	// edge over transparency, swaying from side to side, with its frame number in a strip of
	// black and white cells at the top left, readable after transport.
	class FSyntheticTalent
	{
	public:
		// Width and height of at least 16. Without alpha the figure is drawn over black, opaque.
		FSyntheticTalent(int32_t InWidth, int32_t InHeight, bool bInStraightAlpha);

		// Frame FrameNumber as 8-bit BGRA rows without gaps (Width * Height * 4 bytes): straight
		// alpha, or alpha 255 throughout without it. Out's storage is reused.
		void Render(uint32_t FrameNumber, std::vector<uint8_t>& Out) const;

		// The frame number a rendered frame carries (its low CounterBits bits).
		static uint32_t ReadFrameNumber(const uint8_t* Bgra, int32_t Width, int32_t Height);

		// How many bits of the frame number a frame of this size carries (8-pixel cells, up to 32).
		static int32_t CounterBits(int32_t Width, int32_t Height);


	private:
		int32_t Width;
		int32_t Height;
		bool bStraightAlpha;
	};
}

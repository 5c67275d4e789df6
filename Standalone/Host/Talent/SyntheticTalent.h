#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvix::Host
{
	// How a picture's colour relates to its alpha. The host keys people as premultiplied colour
	// (the talent material divides by alpha), so that is what its stand-ins send by default.
	enum class ETalentAlpha
	{
		Premultiplied, // colour already multiplied by alpha
		Straight, // full colour, alpha beside it
		None, // no alpha: the figure over black, opaque
	};

	// "premultiplied", "straight", "none"; nothing for any other text.
	std::optional<ETalentAlpha> ParseTalentAlpha(std::string_view Text);
	const char* TalentAlphaName(ETalentAlpha Alpha);

	// Whether a rendered frame shows its number as a strip of black and white cells at the top
	// left, readable after transport. Tools that check a link ask for them; a picture a crew
	// looks at goes without and carries its number in the frame's metadata instead.
	enum class EFrameNumberCells
	{
		Drawn,
		LeftOut,
	};

	// A stand-in for one of the host's keyed people: a figure (head and body) with a soft alpha
	// edge over transparency, swaying from side to side.
	class FSyntheticTalent
	{
	public:
		// Width and height of at least 16.
		FSyntheticTalent(int32_t InWidth, int32_t InHeight, ETalentAlpha InAlpha, EFrameNumberCells InCells = EFrameNumberCells::Drawn);

		// Frame FrameNumber as 8-bit BGRA rows without gaps (Width * Height * 4 bytes) in the
		// talent's alpha; without alpha, alpha 255 throughout. Out's storage is reused.
		void Render(uint32_t FrameNumber, std::vector<uint8_t>& Out) const;

		// The frame number a rendered frame carries (its low CounterBits bits).
		static uint32_t ReadFrameNumber(const uint8_t* Bgra, int32_t Width, int32_t Height);

		// How many bits of the frame number a frame of this size carries (8-pixel cells, up to 32).
		static int32_t CounterBits(int32_t Width, int32_t Height);

		// The frame's NDI metadata naming its number: <orvix_frame number="N"/>.
		static std::string FrameNumberMetadata(uint32_t FrameNumber);
		// The number in such metadata; none for null or any other text.
		static std::optional<uint32_t> ReadFrameNumberMetadata(const char* Metadata);

	private:
		int32_t Width;
		int32_t Height;
		ETalentAlpha AlphaMode;
		EFrameNumberCells Cells;
	};
}

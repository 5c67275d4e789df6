#pragma once

#include "Core/Ndi/FrameBufferPool.h"

#include <cstdint>
#include <string>

namespace Orvix
{
	// One talent's live video as the card reads it (an FOrvixNdiInput in the system). Game thread.
	class IOrvixTalentVideo
	{
	public:
		IOrvixTalentVideo() = default;
		virtual ~IOrvixTalentVideo() = default;
		IOrvixTalentVideo(const IOrvixTalentVideo&) = delete;
		IOrvixTalentVideo& operator=(const IOrvixTalentVideo&) = delete;

		// A frame newer than the last fetch, handed over: packed BGRA, OutWidth x OutHeight, at least
		// OutWidth * OutHeight * 4 bytes. False leaves the outputs.
		virtual bool Fetch(FOrvixFrameBytes& OutBytes, int32_t& OutWidth, int32_t& OutHeight) = 0;
		virtual double SecondsSinceFrame() const = 0;
		virtual std::string GetStatus() const = 0;
	};
}

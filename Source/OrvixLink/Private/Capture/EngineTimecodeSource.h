#pragma once

#include "Core/Capture/TimecodeSource.h"

// The engine's timecode for the frame (FApp), while its timecode provider gives one: the engine
// sets the frame's time only while a provider is set and synchronized. Game thread.
class FEngineTimecodeSource final : public Orvix::IOrvixTimecodeSource
{
public:
	std::optional<Orvix::FOrvixTimecode> GetTimecode() const override;
};

#include "Capture/EngineTimecodeSource.h"

#include "Misc/App.h"

std::optional<Orvix::FOrvixTimecode> FEngineTimecodeSource::GetTimecode() const
{
	// Without a synchronized provider FApp's timecode reads as midnight, not as "none".
	if (!FApp::GetCurrentFrameTime().IsSet())
	{
		return std::nullopt;
	}
	const FTimecode Timecode = FApp::GetTimecode();
	const FFrameRate Rate = FApp::GetTimecodeFrameRate();
	Orvix::FOrvixTimecode Result;
	Result.Hours = Timecode.Hours;
	Result.Minutes = Timecode.Minutes;
	Result.Seconds = Timecode.Seconds;
	Result.Frames = Timecode.Frames;
	Result.RateNumerator = Rate.Numerator;
	Result.RateDenominator = Rate.Denominator;
	return Result;
}

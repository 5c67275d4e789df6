#pragma once

#include "Core/Stage/OrvixCineCamera.h"

#include <algorithm>

namespace Orvix::Host
{
	// A cine camera component's lens, with the engine's defaults, counting the setter calls (the
	// engine's filmback change is costly, so tests hold the callers to it).
	class FHostCineCamera final : public IOrvixCineCamera
	{
	public:
		FOrvixFilmback Filmback{23.76f, 13.365f};
		FOrvixLensRange LensRange{4.0f, 1000.0f};
		float CurrentFocalLength = 35.0f;
		FOrvixFocusSettings FocusSettings{EOrvixFocusMethod::Manual, 100000.0f};

		int SetFilmbackCount = 0;
		int SetFocalLengthCount = 0;
		int SetLensRangeCount = 0;
		int SetFocusSettingsCount = 0;

		FOrvixFilmback GetFilmback() const override { return Filmback; }
		void SetFilmback(const FOrvixFilmback& InFilmback) override
		{
			Filmback = InFilmback;
			++SetFilmbackCount;
		}
		FOrvixLensRange GetLensRange() const override { return LensRange; }
		void SetLensRange(const FOrvixLensRange& Range) override
		{
			LensRange = Range;
			++SetLensRangeCount;
		}
		void SetCurrentFocalLength(float FocalLength) override
		{
			CurrentFocalLength = std::clamp(FocalLength, LensRange.MinFocalLength, LensRange.MaxFocalLength);
			++SetFocalLengthCount;
		}
		FOrvixFocusSettings GetFocusSettings() const override { return FocusSettings; }
		void SetFocusSettings(const FOrvixFocusSettings& Settings) override
		{
			FocusSettings = Settings;
			++SetFocusSettingsCount;
		}
	};
}

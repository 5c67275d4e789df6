#pragma once

#include "Core/Stage/CineLens.h"

namespace Orvix
{
	// A camera actor's cine camera component: its lens. Game thread only.
	class IOrvixCineCamera
	{
	public:
		IOrvixCineCamera() = default;
		virtual ~IOrvixCineCamera() = default;
		IOrvixCineCamera(const IOrvixCineCamera&) = delete;
		IOrvixCineCamera& operator=(const IOrvixCineCamera&) = delete;

		virtual FOrvixFilmback GetFilmback() const = 0;
		// Sets the sensor size and keeps every other filmback field as it was.
		virtual void SetFilmback(const FOrvixFilmback& Filmback) = 0;

		virtual FOrvixLensRange GetLensRange() const = 0;
		virtual void SetLensRange(const FOrvixLensRange& Range) = 0;
		// Clamped to the lens range, as the engine's component does.
		virtual void SetCurrentFocalLength(float FocalLength) = 0; // mm

		virtual FOrvixFocusSettings GetFocusSettings() const = 0;
		// Sets method and manual distance and keeps every other focus field as it was.
		virtual void SetFocusSettings(const FOrvixFocusSettings& Settings) = 0;
	};
}

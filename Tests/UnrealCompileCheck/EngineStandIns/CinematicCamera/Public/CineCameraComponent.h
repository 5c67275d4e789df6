#pragma once

// Mirrors CinematicCamera/Public/CineCameraComponent.h, 5.1-5.8: the lens members and setters.
#if ORVIX_STANDIN_ENGINE_MINOR < 2
#include "../StandInOnly/CineCameraRecords.h"
#else
#include "CineCameraSettings.h"
#endif
#include "UObject/Object.h"

class UCineCameraComponent : public UObject
{
public:
	FCameraFilmbackSettings Filmback;
	FCameraLensSettings LensSettings;
	FCameraFocusSettings FocusSettings;

	void SetFilmback(const FCameraFilmbackSettings& NewFilmback);
	void SetFocusSettings(const FCameraFocusSettings& NewFocusSettings);
	void SetCurrentFocalLength(float InFocalLength);
};

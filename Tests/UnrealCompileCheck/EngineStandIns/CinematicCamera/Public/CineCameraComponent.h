/*
 * Declares the cine camera component: three public lens records that can be read directly, and
 * setters that take either a whole record or one focal length.
 */
#pragma once

// Mirrors CinematicCamera/Public/CineCameraComponent.h, 5.1-5.8: the lens members and setters.
#include "CoreMinimal.h"
#include "CineCameraSettings.h"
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

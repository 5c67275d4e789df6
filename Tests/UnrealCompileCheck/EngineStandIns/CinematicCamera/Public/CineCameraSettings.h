/*
 * Declares the filmback, lens and focus records as aggregates with no constructors, so a
 * default-initialized one holds indeterminate values and brace-initialization zeroes them.
 */
#pragma once

// Mirrors CinematicCamera/Public/CineCameraSettings.h, 5.1-5.8: the lens records, which
// CineCameraComponent.h includes.
#include "Engine/DeveloperSettings.h"
#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"

struct FCameraFilmbackSettings
{
	float SensorWidth;
	float SensorHeight;
};

struct FCameraLensSettings
{
	float MinFocalLength;
	float MaxFocalLength;
};

enum class ECameraFocusMethod : uint8
{
	DoNotOverride,
	Manual,
	Tracking,
	Disable,
};

struct FCameraFocusSettings
{
	ECameraFocusMethod FocusMethod;
	float ManualFocusDistance;
};

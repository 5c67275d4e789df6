#pragma once

// Stand-in: the cine camera's lens records (lengths in mm, focus distance in cm).
#include "CoreMinimal.h"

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

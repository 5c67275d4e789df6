#pragma once

// The cine camera lens records, which 5.1 declares in CineCameraComponent.h and 5.2 on in
// CineCameraSettings.h; outside every include path.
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

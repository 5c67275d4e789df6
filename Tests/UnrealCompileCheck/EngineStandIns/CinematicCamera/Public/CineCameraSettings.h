#pragma once

// Mirrors CinematicCamera/Public/CineCameraSettings.h, 5.2-5.8 (absent in 5.1): the lens records.
#if ORVIX_STANDIN_ENGINE_MINOR < 2
#error "CineCameraSettings.h is not in 5.1: CineCameraComponent.h declares its records there"
#endif
#include "../StandInOnly/CineCameraRecords.h"

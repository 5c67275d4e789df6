#pragma once

// Mirrors RHI/Public/RHITypes.h, 5.4-5.8 (5.1 declares these in RHI.h): the texture upload region.
#if ORVIX_STANDIN_ENGINE_MINOR < 4
#error "RHITypes.h was not read in a 5.1-5.3 engine: 5.1 declares FUpdateTextureRegion2D in RHI.h"
#endif
#include "../StandInOnly/UpdateTextureRegion2D.h"

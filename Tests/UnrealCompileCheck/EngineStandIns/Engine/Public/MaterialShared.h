#pragma once

// Mirrors Engine/Public/MaterialShared.h, 5.1-5.8: only the material domains, which it declares
// itself in 5.1; from 5.2 they are in MaterialDomain.h, which it does not include.
#include "Engine/EngineTypes.h"
#if ORVIX_STANDIN_ENGINE_MINOR < 3
#include "RHI.h"
#endif
#if ORVIX_STANDIN_ENGINE_MINOR < 3
#include "RenderingThread.h"
#endif
#include "Templates/RefCounting.h"
#include "CoreMinimal.h"
#include "Misc/Optional.h"
#if ORVIX_STANDIN_ENGINE_MINOR < 2
enum EMaterialDomain : int
{
	MD_Surface,
	MD_DeferredDecal,
	MD_LightFunction,
	MD_Volume,
	MD_PostProcess,
	MD_UI,
};
#endif

#pragma once

// Mirrors Engine/Public/MaterialShared.h, 5.1-5.8: only where the material domains come from (its
// own declaration in 5.1, MaterialDomain.h from 5.2).
#include "Engine/EngineTypes.h"
#if ORVIX_STANDIN_ENGINE_MINOR < 3
#include "RHI.h"
#endif
#if ORVIX_STANDIN_ENGINE_MINOR < 3
#include "RenderingThread.h"
#endif
#include "Templates/RefCounting.h"
#include "CoreMinimal.h"
#if ORVIX_STANDIN_ENGINE_MINOR >= 2
#include "MaterialDomain.h"
#else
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

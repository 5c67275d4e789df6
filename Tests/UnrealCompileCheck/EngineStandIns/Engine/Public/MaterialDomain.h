#pragma once

// Mirrors Engine/Public/MaterialDomain.h, 5.2-5.8: the material domains, which Material.h only
// forward-declares from 5.2.
#if ORVIX_STANDIN_ENGINE_MINOR >= 3
#include "Containers/UnrealString.h"
#endif
#if ORVIX_STANDIN_ENGINE_MINOR < 2
#error "MaterialDomain.h exists from 5.2 on: 5.1 declares the domains in MaterialShared.h"
#endif

enum EMaterialDomain : int
{
	MD_Surface,
	MD_DeferredDecal,
	MD_LightFunction,
	MD_Volume,
	MD_PostProcess,
	MD_UI,
};

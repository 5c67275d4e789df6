/*
 * Declares the empty base of materials and dynamic instances; what it includes depends on the
 * minor version: MaterialShared.h and RHI.h before 5.3, Misc/Optional.h from 5.6.
 */
#pragma once

// Mirrors Engine/Classes/Materials/MaterialInterface.h, 5.1-5.8: the material base.
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#if ORVIX_STANDIN_ENGINE_MINOR < 3
#include "MaterialShared.h"
#endif
#if ORVIX_STANDIN_ENGINE_MINOR < 3
#include "RHI.h"
#endif
#include "UObject/Object.h"
#include "Templates/SharedPointer.h"
#if ORVIX_STANDIN_ENGINE_MINOR >= 6
#include "Misc/Optional.h"
#endif

class UMaterialInterface : public UObject
{
};

#pragma once

// Mirrors RHI/Public/RHIFwd.h, 5.4-5.8 (not in 5.1, whose RHIResources.h declares the names): the
// texture reference names.
#if ORVIX_STANDIN_ENGINE_MINOR < 2
#error "RHIFwd.h is not in 5.1: RHIResources.h declares the texture reference names"
#endif
#include "Templates/RefCounting.h"

class FRHITexture;
using FTextureRHIRef = TRefCountPtr<FRHITexture>;
// The one texture type since 5.1; the old name is deprecated from 5.5.
#if ORVIX_STANDIN_ENGINE_MINOR < 5
using FTexture2DRHIRef = FTextureRHIRef;
#else
using FTexture2DRHIRef [[deprecated("use FTextureRHIRef")]] = FTextureRHIRef;
#endif

#pragma once

// Mirrors RHI/Public/RHIFwd.h, 5.1-5.8: the texture reference names.
#include "Templates/RefCounting.h"

class FRHITexture;
typedef TRefCountPtr<FRHITexture> FTextureRHIRef;
#if ORVIX_STANDIN_ENGINE_MINOR < 4
typedef FTextureRHIRef FTexture2DRHIRef;
#endif

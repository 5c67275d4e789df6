#pragma once

// Mirrors RenderCore/Public/RenderUtils.h, 5.1-5.3: GetPixelFormatString before it moved to Core.
#include "PixelFormat.h"

#if ORVIX_STANDIN_ENGINE_MINOR < 4
const TCHAR* GetPixelFormatString(EPixelFormat InPixelFormat);
#endif

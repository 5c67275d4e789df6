#pragma once

#include "PixelFormat.h"

#if ORVIX_STANDIN_ENGINE_MINOR < 4
const TCHAR* GetPixelFormatString(EPixelFormat InPixelFormat);
#endif

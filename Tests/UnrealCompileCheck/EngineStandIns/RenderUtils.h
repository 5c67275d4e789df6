/*
 * Declares GetPixelFormatString only for engine 5 builds below minor version 4.
 */
#pragma once

#include "PixelFormat.h"

#if ENGINE_MAJOR_VERSION == 5 && ENGINE_MINOR_VERSION < 4
const TCHAR* GetPixelFormatString(EPixelFormat InPixelFormat);
#endif

/*
 * Declares a one-byte pixel format enum whose listed values are explicit and not contiguous, plus
 * a lookup from a format to a string.
 */
#pragma once

// Mirrors Core/Public/PixelFormat.h, 5.1-5.8: EPixelFormat and GetPixelFormatString.
#include "CoreTypes.h"

enum EPixelFormat : uint8
{
	PF_Unknown = 0,
	PF_A32B32G32R32F = 1,
	PF_B8G8R8A8 = 2,
	PF_FloatRGBA = 10,
	PF_A2B10G10R10 = 18,
	PF_R8G8B8A8 = 37,
};

const TCHAR* GetPixelFormatString(EPixelFormat InPixelFormat);

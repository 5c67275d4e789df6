#include "Core/Talent/OrvixTalentMaterial.h"

#include <algorithm>

namespace Orvix
{
	FOrvixTalentShade FOrvixTalentMaterial::Shade(float R, float G, float B, float Alpha, float Brightness)
	{
		const float Divisor = (std::max)(Alpha, AlphaFloor);
		FOrvixTalentShade Result;
		Result.R = R / Divisor * Brightness;
		Result.G = G / Divisor * Brightness;
		Result.B = B / Divisor * Brightness;
		Result.OpacityMask = Alpha;
		// The engine discards a masked pixel whose mask is below the clip value.
		Result.bKept = Alpha >= OpacityMaskClipValue;
		return Result;
	}
}

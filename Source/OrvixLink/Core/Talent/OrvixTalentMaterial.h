#pragma once

namespace Orvix
{
	// What one sampled texel of the talent picture becomes on the card.
	struct FOrvixTalentShade
	{
		float R = 0.0f; // emitted colour, linear
		float G = 0.0f;
		float B = 0.0f;
		float OpacityMask = 0.0f;
		bool bKept = false; // the masked blend keeps the pixel
	};

	// The talent material: its names, which the Unreal module uses when it builds the graph,
	// and its shading rule, which every renderer without an engine shares.
	struct FOrvixTalentMaterial
	{
		static constexpr const char* MaterialName = "M_OrvixTalent";
		static constexpr const char* TextureParameterName = "Talent";
		static constexpr const char* BrightnessParameterName = "Brightness";
		static constexpr const char* DefaultTexturePath = "/Engine/EngineResources/Black.Black";
		static constexpr float DefaultBrightness = 1.0f;

		// The Max node's constant: keeps the un-premultiply finite where alpha is 0.
		static constexpr float AlphaFloor = 0.02f;

		// The engine's default opacity-mask clip value, which the material leaves alone.
		static constexpr float OpacityMaskClipValue = 1.0f / 3.0f;

		// Sample: the texture's linear RGB and its alpha, 0 to 1.
		static FOrvixTalentShade Shade(float R, float G, float B, float Alpha, float Brightness);
	};
}

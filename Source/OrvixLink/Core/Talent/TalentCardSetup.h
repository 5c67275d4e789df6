#pragma once

namespace Orvix
{
	// How a talent card's plane is made, read by the module's actor and the headless host's alike.
	struct FTalentCardComponentSetup
	{
		bool bMovable; // placed anew every frame
		bool bCollides;
		bool bGeneratesOverlapEvents;
		bool bCastsShadow; // until the settings say otherwise
		bool bCastsHiddenShadow; // a hidden card (no talent, no picture) casts none
		bool bVisibleInReflectionCaptures;
		bool bAffectsNavigation;
	};

	inline constexpr FTalentCardComponentSetup TalentCardComponentSetup{
		.bMovable = true,
		.bCollides = false,
		.bGeneratesOverlapEvents = false,
		.bCastsShadow = true,
		.bCastsHiddenShadow = false,
		.bVisibleInReflectionCaptures = true,
		.bAffectsNavigation = false,
	};

	// How the texture that carries the talent's picture is made.
	struct FTalentTextureSetup
	{
		bool bSrgb; // NDI's 8-bit pictures are sRGB-encoded
		bool bBilinearFilter;
		bool bClampToEdge; // the card's edges must not wrap to the other side of the picture
		bool bNeverStreamed; // a transient texture, rewritten every frame
	};

	inline constexpr FTalentTextureSetup TalentTextureSetup{
		.bSrgb = true,
		.bBilinearFilter = true,
		.bClampToEdge = true,
		.bNeverStreamed = true,
	};
}

#pragma once

#include "Core/World/OrvixActor.h"

#include <cstdint>

namespace Orvix
{
	class IOrvixTalentMaterialInstance;
	class IOrvixTalentTexture;

	// The engine's talent card actor with its plane mesh component ("Card"), which owns an
	// FOrvixTalentCardLogic and delegates to it. Game thread only.
	class IOrvixTalentCardActor
	{
	public:
		IOrvixTalentCardActor() = default;
		virtual ~IOrvixTalentCardActor() = default;
		IOrvixTalentCardActor(const IOrvixTalentCardActor&) = delete;
		IOrvixTalentCardActor& operator=(const IOrvixTalentCardActor&) = delete;

		// The actor itself: its placement and its hidden-in-game flag.
		virtual IOrvixActor& GetActor() = 0;

		// On the card's mesh component.
		virtual void SetCastShadow(bool bCastShadow) = 0;

		// A new dynamic instance of the talent material with this actor as outer, kept as the card's
		// Material and set on the mesh in slot 0. Null, and the card's Material unchanged, when
		// the talent material is missing. Valid until the next call or the actor's end.
		virtual IOrvixTalentMaterialInstance* CreateMaterialInstance() = 0;

		// A new transient Width x Height BGRA texture, sRGB, bilinear, clamped, never streamed,
		// with its resource made; kept as the card's Picture, dropping the previous one. Null (and
		// no Picture) when it cannot be made. Valid until the next call or the actor's end.
		virtual IOrvixTalentTexture* CreateTransientTexture(int32_t Width, int32_t Height) = 0;
	};
}

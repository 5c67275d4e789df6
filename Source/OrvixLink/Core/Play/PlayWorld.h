#pragma once

#include "Core/Play/PlayCamera.h"
#include "Core/World/OrvixWorld.h"
#include "Core/World/WeakRef.h"

#include <memory>
#include <string>

namespace Orvix
{
	class FOrvixTalentCardLogic;
	class IOrvixPlayWindow;

	// How the play director's actors are spawned.
	struct FOrvixSpawnRules
	{
		bool bIgnoreOverlaps; // spawned where asked, whatever is there
		bool bTransient; // for one Play only, never saved with the level
	};

	inline constexpr FOrvixSpawnRules PlaySpawnRules{.bIgnoreOverlaps = true, .bTransient = true};

	// The playing world as the play director uses it. Game thread only.
	class IOrvixPlayWorld : public IOrvixWorld
	{
	public:
		virtual bool HasBegunPlay() const = 0;

		// The first tracked camera (subclasses included) of the world's active levels, skipping
		// actors being destroyed; empty when there is none.
		virtual FOrvixPlayCamera FindFirstCamera() = 0;

		// A new tracked camera at the identity transform, spawned by PlaySpawnRules, asking for
		// RequestedName (another object of that name makes the engine pick a unique one). Empty
		// when the spawn returns nothing.
		virtual FOrvixPlayCamera SpawnCamera(const std::string& RequestedName) = 0;

		// A new talent card at the identity transform, spawned by PlaySpawnRules, unnamed; the
		// reference reads empty once the card is destroyed. Empty when the spawn returns nothing.
		virtual TOrvixWeakRef<FOrvixTalentCardLogic> SpawnTalentCard() = 0;

		// The game viewport client's window with its viewport widget; null without a game viewport
		// client or without a window.
		virtual bool HasGameViewport() const = 0;
		virtual std::shared_ptr<IOrvixPlayWindow> GetPlayWindow() = 0;
	};
}

#pragma once

#include "Core/Module/OrvixLinkContext.h"
#include "Core/Play/PlayWorldType.h"
#include "Core/World/WeakRef.h"

#include <cstdint>
#include <map>

namespace Orvix
{
	class FOrvixTalentCardLogic;
	class IOrvixPlayWorld;

	// The play director of one playing world (the engine's world subsystem delegates to it): at
	// play start it chooses the tracked camera, makes it the view and starts the picture output;
	// every frame it keeps one talent card per announced talent in step with the tracking; at the
	// world's end it forgets its cards and stops the output it started. Game thread only.
	class FOrvixPlayDirector
	{
	public:
		// The world outlives the director.
		explicit FOrvixPlayDirector(IOrvixPlayWorld& InWorld);
		FOrvixPlayDirector(const FOrvixPlayDirector&) = delete;
		FOrvixPlayDirector& operator=(const FOrvixPlayDirector&) = delete;

		// Play-in-Editor and game worlds only, never the editor's own.
		static bool DoesSupportWorldType(EOrvixWorldType WorldType);

		// After the engine base's OnWorldBeginPlay.
		void OnWorldBeginPlay(const FOrvixLinkContext& Link);

		// After the engine base's Tick.
		void Tick(float DeltaSeconds, const FOrvixLinkContext& Link);

		// Before the engine base's Deinitialize.
		void Deinitialize(const FOrvixLinkContext& Link);

		const std::map<int32_t, TOrvixWeakRef<FOrvixTalentCardLogic>>& GetTalentCards() const { return TalentCards; }
		bool HasStartedOutput() const { return bOutputStarted; }

		static constexpr const char* AutoCameraName = "OrvixCamera_Auto";
		static constexpr int32_t FirstTalent = 1;
		static constexpr int32_t LastTalent = 4;
		// A pose this old or older counts as not sent.
		static constexpr double TalentLiveSeconds = 2.0;

	private:
		IOrvixPlayWorld& World;
		bool bOutputStarted = false;
		std::map<int32_t, TOrvixWeakRef<FOrvixTalentCardLogic>> TalentCards;
	};
}

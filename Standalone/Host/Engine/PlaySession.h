#pragma once

#include "Core/Talent/OrvixTalentCardLogic.h"
#include "Host/Engine/HostEngine.h"
#include "Host/Render/HostPlayWindow.h"
#include "Host/World/HostOrvixCamera.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace Orvix::Host
{
	class FHostTalentCard;
	class FWorldDrawer;

	struct FPlaySessionOptions
	{
		std::optional<std::filesystem::path> ProjectDir; // settings from its Config/DefaultGame.ini
		EWorldType WorldType = EWorldType::PIE;
		bool bLevelHasCamera = true; // the level holds a tracked camera at the origin
		bool bLevelHasMarkers = true; // the level's fixed pillars, which show the camera's motion
		FHostWindowShape PlayWindow; // the Play window the game viewport shows in, which the picture output captures
		FOrvixTalentCardLogic::FVideoFactory MakeVideo; // how talent cards receive video; empty: NDI
	};

	// A headless session as the editor runs one: an engine with the play director registered, one
	// world (with a tracked camera at the origin unless told otherwise and, in a playing world, a
	// player controller with its pawn), and a Play window whose picture the software renderer draws
	// from the view target every frame. Game thread.
	class FPlaySession
	{
	public:
		explicit FPlaySession(const FPlaySessionOptions& Options);
		~FPlaySession();
		FPlaySession(const FPlaySession&) = delete;
		FPlaySession& operator=(const FPlaySession&) = delete;

		// A playing world begins play: the play director chooses the camera and starts the picture
		// output; the editor world only ticks.
		void Start();
		void Tick(float DeltaSeconds) { Engine.Tick(DeltaSeconds); }

		FHostEngine& GetEngine() { return Engine; }
		FHostWorld& GetWorld() { return World; }
		FHostPlayWindow& GetPlayWindow() { return PlayWindow; }

		// The level's camera, else the one the play start added; null when there is none.
		FHostOrvixCamera* FindCamera();
		// The level's camera, which must exist (bLevelHasCamera).
		FHostOrvixCamera& GetCamera() { return *Camera; }

		// The talent cards of the world, in spawn order.
		std::vector<std::shared_ptr<FHostTalentCard>> GetTalentCards() const;

	private:
		// The render phase: while the sender runs, the Play window is drawn from the view target.
		bool RenderPlayWindow();

		// Before the engine: the worlds' directors point at it until the engine ends them.
		FHostPlayWindow PlayWindow;
		FHostEngine Engine;
		FHostWorld& World;
		std::shared_ptr<FHostOrvixCamera> Camera;
		std::shared_ptr<FWorldDrawer> Drawer;
		bool bDrawMarkers;
		FHostTicker::FHandle RenderHandle = 0;
	};
}

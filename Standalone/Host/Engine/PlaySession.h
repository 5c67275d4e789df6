#pragma once

#include "Host/Engine/HostEngine.h"
#include "Host/World/HostOrvixCamera.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace Orvix::Host
{
	struct FPlaySessionOptions
	{
		std::optional<std::filesystem::path> ProjectDir; // settings from its Config/DefaultGame.ini
		EWorldType WorldType = EWorldType::PIE;
	};

	// A headless session as the editor runs one: an engine, one world with one tracked camera at the
	// origin and, in a playing world, a player controller with its pawn. Game thread.
	class FPlaySession
	{
	public:
		explicit FPlaySession(const FPlaySessionOptions& Options);

		// A playing world begins play, its camera first recorded as the active camera (as the play
		// start records it); the editor world only ticks.
		void Start();
		void Tick(float DeltaSeconds) { Engine.Tick(DeltaSeconds); }

		FHostEngine& GetEngine() { return Engine; }
		FHostWorld& GetWorld() { return World; }
		FHostOrvixCamera& GetCamera() { return *Camera; }

	private:
		FHostEngine Engine;
		FHostWorld& World;
		std::shared_ptr<FHostOrvixCamera> Camera;
	};
}

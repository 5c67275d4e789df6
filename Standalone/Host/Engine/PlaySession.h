#pragma once

#include "Host/Engine/HostEngine.h"
#include "Host/Render/HostPlayWindow.h"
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
		FHostWindowShape PlayWindow; // the Play window the picture output captures
	};

	// A headless session as the editor runs one: an engine, one world with one tracked camera at the
	// origin and, in a playing world, a player controller with its pawn and a Play window whose
	// picture the hub's NDI sender sends when the settings ask for it. Game thread.
	class FPlaySession
	{
	public:
		explicit FPlaySession(const FPlaySessionOptions& Options);

		// A playing world begins play, its camera first recorded as the active camera (as the play
		// start records it), and the picture output starts with the settings' name, frame rate and
		// size when bSendNdi is set; the editor world only ticks.
		void Start();
		void Tick(float DeltaSeconds) { Engine.Tick(DeltaSeconds); }

		FHostEngine& GetEngine() { return Engine; }
		FHostWorld& GetWorld() { return World; }
		FHostOrvixCamera& GetCamera() { return *Camera; }
		FHostPlayWindow& GetPlayWindow() { return PlayWindow; }

	private:
		// The render phase: while the sender runs, the Play window is drawn from the camera.
		bool RenderPlayWindow();

		FHostEngine Engine;
		FHostWorld& World;
		std::shared_ptr<FHostOrvixCamera> Camera;
		FHostPlayWindow PlayWindow;
	};
}

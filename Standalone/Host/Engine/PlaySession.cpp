/*
 * Builds a headless play session. The play director's subsystem class is registered on the engine
 * before the one world is made, so that world gets the director. Then the optional level camera
 * and, in a game world, the player controller are added, the window is laid out, and a
 * render-phase ticker draws the Play window in each frame while the picture output runs. Start
 * only begins play, and the destructor takes the ticker, whose callback holds this, back out of
 * the render phase.
 */
#include "Host/Engine/PlaySession.h"

#include "Host/Play/HostOrvixLinkSubsystem.h"
#include "Host/Render/HostCaptureEngine.h"
#include "Host/Render/WorldDrawer.h"
#include "Host/Render/WorldScene.h"
#include "Host/Talent/HostTalentCard.h"

namespace Orvix::Host
{
	namespace
	{
		// The engine registers its subsystem classes before it makes the first world.
		FHostEngine& RegisterPlayDirector(FHostEngine& Engine, FHostPlayWindow& PlayWindow, const FPlaySessionOptions& Options)
		{
			// The class keeps the window's address and the video factory, and it applies only to
			// worlds made after this call.
			Engine.RegisterSubsystemClass(FHostOrvixLinkSubsystem::MakeClass({&PlayWindow, Options.MakeVideo}));
			return Engine;
		}
	}

	// RegisterPlayDirector returns the engine so that registration can run inside World's
	// initializer; Engine is declared before World, so it is already built at that point.
	FPlaySession::FPlaySession(const FPlaySessionOptions& Options)
		: PlayWindow(Options.PlayWindow), Engine(Options.ProjectDir),
		  World(RegisterPlayDirector(Engine, PlayWindow, Options).CreateWorld(Options.WorldType)), Drawer(std::make_shared<FWorldDrawer>()),
		  bDrawMarkers(Options.bLevelHasMarkers)
	{
		if (Options.bLevelHasCamera)
		{
			// Kept as a shared pointer so GetCamera can hand it out for the session's lifetime.
			Camera = World.SpawnActor<FHostOrvixCamera>("OrvixCamera", FTransform::Identity());
		}
		if (World.IsGameWorld())
		{
			// A world that is not a game world gets no player controller.
			World.CreatePlayerController();
		}
		PlayWindow.LayOut();
		// The renderer and the session share one drawer; later scenes reach it only through the
		// rendering thread's queue.
		Engine.GetCapture().Renderer.SetDrawer(Drawer);
		RenderHandle = Engine.GetRenderPhase().AddTicker("PlayWindow", [this](float) { return RenderPlayWindow(); });
	}

	FPlaySession::~FPlaySession()
	{
		Engine.GetRenderPhase().RemoveTicker(RenderHandle);
	}

	void FPlaySession::Start()
	{
		if (World.IsGameWorld())
		{
			World.BeginPlay();
		}
	}

	FHostOrvixCamera* FPlaySession::FindCamera()
	{
		const auto Cameras = World.GetActorsOfClass<FHostOrvixCamera>();
		return Cameras.empty() ? nullptr : Cameras.front().get();
	}

	std::vector<std::shared_ptr<FHostTalentCard>> FPlaySession::GetTalentCards() const
	{
		return World.GetActorsOfClass<FHostTalentCard>();
	}

	bool FPlaySession::RenderPlayWindow()
	{
		// Nobody looks at a headless window: it is drawn only while its picture is sent.
		if (!Engine.GetHub().Output.IsRunning())
		{
			// Returning true keeps the ticker registered, so drawing resumes once the output
			// starts.
			return true;
		}
		FHostCaptureEngine& Capture = Engine.GetCapture();
		std::shared_ptr<const FRenderScene> Scene = CaptureRenderScene(World, Engine.GetHub(), bDrawMarkers);
		FHostFrameInfo Info;
		Info.FrameNumber = Engine.Frame();
		// The frame info takes its camera pose from the scene just captured, so both describe the
		// same view.
		Info.CameraLocation = Scene->View.Camera.Translation;
		Info.CameraRotation = Scene->View.Camera.Rotator();
		// Queued ahead of the frame's own command, so the frame draws this very scene.
		Capture.RenderingThread.Enqueue([Drawer = Drawer, Scene = std::move(Scene)]() mutable { Drawer->SetScene(std::move(Scene)); });
		Capture.RenderPhase(PlayWindow, Info);
		return true;
	}
}

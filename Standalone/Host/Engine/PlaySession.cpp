#include "Host/Engine/PlaySession.h"

#include "Core/Settings/SettingsSource.h"
#include "Host/Render/HostCaptureEngine.h"

namespace Orvix::Host
{
	FPlaySession::FPlaySession(const FPlaySessionOptions& Options)
		: Engine(Options.ProjectDir), World(Engine.CreateWorld(Options.WorldType)), PlayWindow(Options.PlayWindow)
	{
		Engine.GetRenderPhase().AddTicker("PlayWindow", [this](float) { return RenderPlayWindow(); });
		Camera = World.SpawnActor<FHostOrvixCamera>("OrvixCamera", FTransform::Identity());
		if (World.IsGameWorld())
		{
			World.CreatePlayerController();
		}
	}

	void FPlaySession::Start()
	{
		if (!World.IsGameWorld())
		{
			return;
		}
		Engine.GetHub().ActiveCamera = FHostOrvixCamera::MakeWeakRef(Camera);
		World.BeginPlay();
		const FOrvixLinkSettings Settings = FOrvixSettings::Get();
		if (Settings.bSendNdi)
		{
			Engine.GetHub().Output.Start(Settings.NdiName, Settings.NdiFrameRate, PlayWindow.Window, PlayWindow.Viewport,
				FIntPoint(Settings.OutputWidth, Settings.OutputHeight));
		}
	}

	bool FPlaySession::RenderPlayWindow()
	{
		// Nobody looks at a headless window: it is drawn only while its picture is sent.
		if (Engine.GetHub().Output.IsRunning())
		{
			const FTransform Placement = Camera->GetActorTransform();
			FHostFrameInfo Info;
			Info.FrameNumber = Engine.Frame();
			Info.CameraLocation = Placement.Translation;
			Info.CameraRotation = Placement.Rotator();
			Engine.GetCapture().RenderPhase(PlayWindow, Info);
		}
		return true;
	}
}

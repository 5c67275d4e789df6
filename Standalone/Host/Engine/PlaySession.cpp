#include "Host/Engine/PlaySession.h"

namespace Orvix::Host
{
	FPlaySession::FPlaySession(const FPlaySessionOptions& Options)
		: Engine(Options.ProjectDir), World(Engine.CreateWorld(Options.WorldType))
	{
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
	}
}

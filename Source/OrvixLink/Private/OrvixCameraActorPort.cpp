/*
 * Adapts an AOrvixCamera to the core's camera interface by binding engine objects into member
 * wrappers and returning pointers to them. Each getter rebinds its wrapper to the camera's current
 * object first, so the same pointer is handed out on every call and shows the state at the last
 * call.
 */
#include "OrvixCameraActorPort.h"

#include "OrvixCamera.h"
#include "OrvixEngineMath.h"

#include "CineCameraComponent.h"
#include "Engine/World.h"

FOrvixCameraActorPort::FOrvixCameraActorPort(AOrvixCamera& InCamera) : Camera(InCamera), Actor(&InCamera)
{
	// The core hands the camera's actor port back when it sets the view.
	Lookup = [this](const Orvix::IOrvixActor& Port) -> AActor* { return &Port == &Actor ? &Camera : nullptr; };
}

Orvix::FOrvixCameraProperties FOrvixCameraActorPort::GetCameraProperties() const
{
	Orvix::FOrvixCameraProperties Properties;
	AActor* Origin = Camera.StageOrigin.Get();
	// Bound even when there is no origin, so the wrapper never keeps an earlier origin; the
	// properties point at it only when one is set.
	StageOrigin.Bind(Origin);
	Properties.StageOrigin = Origin ? &StageOrigin : nullptr;
	Properties.OriginOffset = OrvixEngineMath::ToCore(Camera.OriginOffset);
	Properties.OriginYaw = Camera.OriginYaw;
	Properties.bFollowInEditor = Camera.bFollowInEditor;
	Properties.bFollowLens = Camera.bFollowLens;
	return Properties;
}

Orvix::IOrvixCineCamera* FOrvixCameraActorPort::GetCineCameraComponent()
{
	UCineCameraComponent* Component = Camera.GetCineCameraComponent();
	if (!Component)
	{
		return nullptr;
	}
	CineCamera.Bind(Component);
	return &CineCamera;
}

Orvix::IOrvixWorld* FOrvixCameraActorPort::GetWorld()
{
	UWorld* EngineWorld = Camera.GetWorld();
	if (!EngineWorld)
	{
		return nullptr;
	}
	World.Bind(EngineWorld, &Lookup);
	return &World;
}

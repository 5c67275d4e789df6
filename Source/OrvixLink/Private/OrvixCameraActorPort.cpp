#include "OrvixCameraActorPort.h"

#include "OrvixCamera.h"
#include "OrvixEngineMath.h"

#include "CineCameraComponent.h"
#include "Engine/World.h"

FOrvixCameraActorPort::FOrvixCameraActorPort(AOrvixCamera& InCamera) : Camera(InCamera)
{
	// The core hands this port back when it sets the view: it stands for the camera itself.
	Lookup = [this](const Orvix::IOrvixActor& Actor) -> AActor* {
		return &Actor == this ? &Camera : nullptr;
	};
}

Orvix::FTransform FOrvixCameraActorPort::GetActorTransform() const
{
	return FEngineActor::ReadTransform(Camera);
}

void FOrvixCameraActorPort::SetActorTransform(const Orvix::FTransform& Transform)
{
	FEngineActor::WriteTransform(Camera, Transform);
}

bool FOrvixCameraActorPort::IsHidden() const
{
	return Camera.IsHidden();
}

void FOrvixCameraActorPort::SetActorHiddenInGame(bool bHidden)
{
	Camera.SetActorHiddenInGame(bHidden);
}

Orvix::FOrvixCameraProperties FOrvixCameraActorPort::GetCameraProperties() const
{
	Orvix::FOrvixCameraProperties Properties;
	AActor* Origin = Camera.StageOrigin.Get();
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

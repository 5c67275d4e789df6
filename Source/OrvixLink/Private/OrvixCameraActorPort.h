#pragma once

#include "Ports/EngineActor.h"
#include "Ports/EngineCineCamera.h"
#include "Ports/EngineWorld.h"

#include "Core/Camera/OrvixCameraActor.h"

class AOrvixCamera;

// AOrvixCamera as the core's tracked camera sees it: its properties, its lens, its world. The
// camera owns this port. Game thread only.
class FOrvixCameraActorPort final : public Orvix::IOrvixCameraActor
{
public:
	explicit FOrvixCameraActorPort(AOrvixCamera& InCamera);

	Orvix::IOrvixActor& GetActor() override { return Actor; }
	Orvix::FOrvixCameraProperties GetCameraProperties() const override;
	Orvix::IOrvixCineCamera* GetCineCameraComponent() override;
	Orvix::IOrvixWorld* GetWorld() override;

private:
	AOrvixCamera& Camera;
	FEngineActor Actor;
	mutable FEngineActor StageOrigin;
	FEngineCineCamera CineCamera;
	FEngineWorld World;
	FEngineActorLookup Lookup;
};

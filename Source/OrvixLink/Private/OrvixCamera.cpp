#include "OrvixCamera.h"

#include "OrvixCameraActorPort.h"
#include "OrvixLinkModule.h"
#include "OrvixEngineMath.h"
#include "OrvixStrings.h"

#include "Core/Camera/OrvixTrackedCamera.h"
#include "Core/Platform/StatusCopy.h"

// The core's view of the actor and the behaviour it drives (status time, touch flag). Members
// in this order: the tracked camera refers to the port, so it is destroyed first.
struct FOrvixCameraCore
{
	explicit FOrvixCameraCore(AOrvixCamera& Camera) : Port(Camera), Tracked(Port), StatusCopy(OrvixStrings::ToCore(Camera.Status)) {}

	FOrvixCameraActorPort Port;
	Orvix::FOrvixTrackedCamera Tracked;
	Orvix::FOrvixStatusCopy StatusCopy;
};

ORVIX_DEFINE_CORE_DELETER(FOrvixCameraCore)

AOrvixCamera::AOrvixCamera(const FObjectInitializer& ObjectInitializer)
	: ACineCameraActor(ObjectInitializer), Core(new FOrvixCameraCore(*this))
{
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bStartWithTickEnabled = true;
	PrimaryActorTick.TickGroup = Orvix::FOrvixTrackedCamera::bTicksBeforePhysics ? TG_PrePhysics : TG_DuringPhysics;
}

void AOrvixCamera::BeginPlay()
{
	ACineCameraActor::BeginPlay();
	Core->Tracked.BeginPlay();
}

void AOrvixCamera::Tick(float DeltaSeconds)
{
	ACineCameraActor::Tick(DeltaSeconds);
	Core->Tracked.Tick(DeltaSeconds, FOrvixLinkModule::Get().Hub.GetContext());
	CopyStatus();
}

bool AOrvixCamera::ShouldTickIfViewportsOnly() const
{
	return Core->Tracked.ShouldTickIfViewportsOnly();
}

FTransform AOrvixCamera::GetStageTransform() const
{
	return OrvixEngineMath::ToEngine(Core->Tracked.GetStageTransform());
}

Orvix::FOrvixTrackedCamera& AOrvixCamera::GetTrackedCamera() const
{
	return Core->Tracked;
}

Orvix::IOrvixActor& AOrvixCamera::GetActorPort() const
{
	return Core->Port.GetActor();
}

void AOrvixCamera::CopyStatus()
{
	// The core refreshes its line at most twice a second; the reflected copy follows it.
	if (Core->StatusCopy.Changed(Core->Tracked.GetStatus()))
	{
		Status = OrvixStrings::ToEngine(Core->StatusCopy.GetShown());
	}
}

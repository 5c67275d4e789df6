/*
 * Connects the host camera actor to its FOrvixTrackedCamera logic. Ticks go to the logic along
 * with the installed hub's context, and the logic reads the actor's properties and world back
 * through these overrides.
 */
#include "Host/World/HostOrvixCamera.h"

#include "Core/Module/OrvixLinkHub.h"

#include "Host/World/HostWeakPtr.h"
#include "Host/World/HostWorld.h"

namespace Orvix::Host
{
	FHostOrvixCamera::FHostOrvixCamera(FHostWorld& InWorld, std::string InName) : FHostCameraActor(InWorld, std::move(InName)), Logic(*this)
	{
		bCanEverTick = true;
		// FHostWorld::TickActors ticks only PrePhysics actors, so this camera ticks only while
		// bTicksBeforePhysics is true.
		TickGroup = FOrvixTrackedCamera::bTicksBeforePhysics ? ETickGroup::PrePhysics : ETickGroup::DuringPhysics;
	}

	void FHostOrvixCamera::Tick(float DeltaSeconds)
	{
		// As the engine's actor reaches the module: through the installed hub.
		Logic.Tick(DeltaSeconds, FOrvixLinkHub::Get().GetContext());
	}

	TOrvixWeakRef<FOrvixTrackedCamera> FHostOrvixCamera::MakeWeakRef(const std::shared_ptr<FHostOrvixCamera>& Camera)
	{
		return MakeLogicWeakRef<FOrvixTrackedCamera>(Camera);
	}

	FOrvixCameraProperties FHostOrvixCamera::GetCameraProperties() const
	{
		// A StageOrigin that is destroyed or pending kill resolves to null here.
		return {ResolveLive(StageOrigin), OriginOffset, OriginYaw, bFollowInEditor, bFollowLens};
	}

	IOrvixWorld* FHostOrvixCamera::GetWorld()
	{
		return &GetHostWorld();
	}
}

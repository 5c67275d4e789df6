#include "Host/World/HostOrvixCamera.h"

#include "Host/World/HostWeakPtr.h"
#include "Host/World/HostWorld.h"

namespace Orvix::Host
{
	FHostOrvixCamera::FHostOrvixCamera(FHostWorld& InWorld, std::string InName)
		: FHostCameraActor(InWorld, std::move(InName)), Logic(*this)
	{
		bCanEverTick = true;
		TickGroup = ETickGroup::PrePhysics;
	}

	TOrvixWeakRef<FOrvixTrackedCamera> FHostOrvixCamera::MakeWeakRef(const std::shared_ptr<FHostOrvixCamera>& Camera)
	{
		return MakeLogicWeakRef<FOrvixTrackedCamera>(Camera);
	}

	FOrvixCameraProperties FHostOrvixCamera::GetCameraProperties() const
	{
		return {ResolveLive(StageOrigin), OriginOffset, OriginYaw, bFollowInEditor, bFollowLens};
	}

	IOrvixWorld* FHostOrvixCamera::GetWorld()
	{
		return &GetHostWorld();
	}
}

#include "Host/World/HostOrvixCamera.h"

#include "Host/World/HostWeakPtr.h"
#include "Host/World/HostWorld.h"

namespace Orvix::Host
{
	namespace
	{
		class FCameraWeakTarget final : public IOrvixWeakTarget<FOrvixTrackedCamera>
		{
		public:
			explicit FCameraWeakTarget(std::weak_ptr<FHostOrvixCamera> InCamera) : Camera(std::move(InCamera)) {}

			FOrvixTrackedCamera* Resolve() const override
			{
				FHostOrvixCamera* Live = ResolveLive(Camera);
				return Live ? &Live->GetLogic() : nullptr;
			}

		private:
			std::weak_ptr<FHostOrvixCamera> Camera;
		};
	}

	FHostOrvixCamera::FHostOrvixCamera(FHostWorld& InWorld, std::string InName)
		: FHostCameraActor(InWorld, std::move(InName)), Logic(*this)
	{
		bCanEverTick = true;
		TickGroup = ETickGroup::PrePhysics;
	}

	TOrvixWeakRef<FOrvixTrackedCamera> FHostOrvixCamera::MakeWeakRef(const std::shared_ptr<FHostOrvixCamera>& Camera)
	{
		return TOrvixWeakRef<FOrvixTrackedCamera>(std::make_shared<FCameraWeakTarget>(Camera));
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

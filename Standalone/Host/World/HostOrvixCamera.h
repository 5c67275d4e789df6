#pragma once

#include "Core/Camera/OrvixCameraActor.h"
#include "Core/Camera/OrvixTrackedCamera.h"
#include "Core/World/WeakRef.h"
#include "Host/World/HostCameraActor.h"

#include <memory>

namespace Orvix::Host
{
	// The tracked camera actor of the headless world (the engine's AOrvixCamera): its properties,
	// and its behaviour delegated to FOrvixTrackedCamera. Ticks in PrePhysics.
	class FHostOrvixCamera final : public FHostCameraActor, public IOrvixCameraActor
	{
	public:
		FHostOrvixCamera(FHostWorld& InWorld, std::string InName);

		// The user-visible properties, with the actor's defaults.
		std::weak_ptr<FHostActor> StageOrigin;
		FVector OriginOffset = FVector::ZeroVector();
		float OriginYaw = 0.0f;
		bool bFollowInEditor = true;
		bool bFollowLens = true;

		const std::string& GetStatus() const { return Logic.GetStatus(); }
		FOrvixTrackedCamera& GetLogic() { return Logic; }
		FTransform GetStageTransform() const { return Logic.GetStageTransform(); }

		// A weak reference for the module hub's ActiveCamera.
		static TOrvixWeakRef<FOrvixTrackedCamera> MakeWeakRef(const std::shared_ptr<FHostOrvixCamera>& Camera);

		// FHostActor
		void BeginPlay() override { Logic.BeginPlay(); }
		void Tick(float DeltaSeconds) override;
		bool ShouldTickIfViewportsOnly() const override { return Logic.ShouldTickIfViewportsOnly(); }

		// IOrvixCameraActor
		IOrvixActor& GetActor() override { return *this; }
		FOrvixCameraProperties GetCameraProperties() const override;
		IOrvixCineCamera* GetCineCameraComponent() override { return GetCineCamera(); }
		IOrvixWorld* GetWorld() override;

	private:
		FOrvixTrackedCamera Logic;
	};
}

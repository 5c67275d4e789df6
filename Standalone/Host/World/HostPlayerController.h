/*
 * Declares the controller the host world creates. It answers the port's view-target and pawn
 * queries from weak references and exposes the last transition, touch state and call counters as
 * public fields.
 */
#pragma once

#include "Core/World/OrvixPlayerController.h"
#include "Host/World/HostActor.h"

#include <memory>

namespace Orvix::Host
{
	class FHostWorld;

	// The world's first player controller: view target, pawn and the touch joysticks.
	class FHostPlayerController final : public IOrvixPlayerController
	{
	public:
		explicit FHostPlayerController(FHostWorld& InWorld) : World(InWorld) {}

		bool IsViewTarget(const IOrvixActor& Actor) const override;
		void SetViewTarget(IOrvixActor& Actor, const FOrvixViewTargetTransition& Transition) override;
		IOrvixActor* GetPawn() override;
		void HideTouchInterface() override;

		// Null when the target is gone.
		FHostActor* GetViewTarget() const;
		// Only a weak reference is kept, so the world owns the pawn, and GetPawn returns null once
		// the pawn is destroyed.
		void Possess(const std::shared_ptr<FHostActor>& InPawn) { Pawn = InPawn; }

		FOrvixViewTargetTransition LastTransition;
		int SetViewTargetCount = 0;
		bool bTouchInterfaceShown = true;
		int HideTouchInterfaceCount = 0;

	private:
		// The world must outlive the controller, because SetViewTarget looks actors up in it.
		FHostWorld& World;
		std::weak_ptr<FHostActor> ViewTarget;
		std::weak_ptr<FHostActor> Pawn;
	};
}

/*
 * Builds a new scene snapshot on each call, from the game world and the link hub. It sets a view
 * when the player's view target is a camera actor with a cine camera, takes the active tracked
 * camera's stage transform, and adds the render cards of the talent cards that supply one.
 */
#include "Host/Render/WorldScene.h"

#include "Core/Camera/OrvixTrackedCamera.h"
#include "Core/Module/OrvixLinkHub.h"
#include "Host/Talent/HostTalentCard.h"
#include "Host/World/HostCameraActor.h"
#include "Host/World/HostWorld.h"

namespace Orvix::Host
{
	std::shared_ptr<const FRenderScene> CaptureRenderScene(FHostWorld& World, FOrvixLinkHub& Hub, bool bDrawMarkers)
	{
		auto Scene = std::make_shared<FRenderScene>();
		Scene->bDrawMarkers = bDrawMarkers;
		const FHostPlayerController* Controller = World.GetHostPlayerController();
		const auto* Camera = Controller ? dynamic_cast<const FHostCameraActor*>(Controller->GetViewTarget()) : nullptr;
		if (const FHostCineCamera* Lens = Camera ? Camera->GetCineCamera() : nullptr)
		{
			Scene->bHasView = true;
			Scene->View.Camera = Camera->GetActorTransform();
			Scene->View.FocalLength = Lens->CurrentFocalLength;
			Scene->View.SensorWidth = Lens->Filmback.SensorWidth;
		}
		if (const FOrvixTrackedCamera* Active = Hub.ActiveCamera.Get())
		{
			Scene->Stage = Active->GetStageTransform();
		}
		for (const std::shared_ptr<FHostTalentCard>& Card : World.GetActorsOfClass<FHostTalentCard>())
		{
			FRenderCard Drawn;
			// A card that returns false is left out of the scene.
			if (Card->GetRenderCard(Drawn))
			{
				Scene->Cards.push_back(std::move(Drawn));
			}
		}
		return Scene;
	}
}

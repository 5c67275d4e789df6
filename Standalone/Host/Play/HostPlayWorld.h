#pragma once

#include "Core/Play/PlayWorld.h"
#include "Host/Play/HostPlayServices.h"

namespace Orvix::Host
{
	class FHostWorld;

	// A headless world as the play director sees it. Game thread only.
	class FHostPlayWorld final : public IOrvixPlayWorld
	{
	public:
		// World outlives this object, and so does the play window.
		FHostPlayWorld(FHostWorld& InWorld, FHostPlayServices InServices);

		bool IsGameWorld() const override;
		IOrvixPlayerController* GetFirstPlayerController() override;
		bool HasBegunPlay() const override;
		FOrvixPlayCamera FindFirstCamera() override;
		FOrvixPlayCamera SpawnCamera(const std::string& RequestedName) override;
		TOrvixWeakRef<FOrvixTalentCardLogic> SpawnTalentCard() override;
		bool HasGameViewport() const override;
		std::shared_ptr<IOrvixPlayWindow> GetPlayWindow() override;

	private:
		FHostWorld& World;
		FHostPlayServices Services;
	};
}
